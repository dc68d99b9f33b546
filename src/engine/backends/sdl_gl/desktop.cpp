/*
 * Opens the desktop window and wires its services into the world. InstallDesktopServices() opens
 * the shared Core, builds the font and renderer on it, and registers the window, render system and
 * input after the renderer has proved ready. DesktopWindow itself mostly forwards to that Core,
 * which the renderer and input also hold.
 */
#include "engine/backends/sdl_gl/desktop.h"

#include "engine/backends/sdl_gl/gl_renderer.h"
#include "engine/backends/sdl_gl/sdl_input.h"
#include "engine/backends/sdl_gl/ttf_font.h"
#include "engine/backends/sdl_gl/window_core.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"

namespace engine {

DesktopWindow::DesktopWindow(std::shared_ptr<Core> core) : core_(std::move(core)) {}

DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::PumpEvents(std::vector<WindowNotice>& notices) { core_->Pump(notices); }

double DesktopWindow::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Whole milliseconds, rounded down: 0.0167 seconds sleeps for 16 ms. Zero and negative times
// return at once, which also keeps a negative value out of the unsigned cast.
void DesktopWindow::Sleep(double seconds) const {
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

Vector2 DesktopWindow::DrawableSize() const { return core_->DrawableSize(); }

std::string DesktopWindow::Title() const { return SDL_GetWindowTitle(core_->window); }

bool DesktopWindow::IsFullscreen() const { return core_->IsFullscreen(); }

void DesktopWindow::SetFullscreen(bool fullscreen) { core_->SetFullscreen(fullscreen); }

Vector2 DesktopWindow::WindowedSize() const { return core_->windowedSize; }

std::string DesktopWindow::RendererName() const {
  const auto* name = reinterpret_cast<const char*>(core_->gl.GetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(core_->gl.GetString(GL_VERSION));
  return std::string(name ? name : "?") + ", OpenGL " + (version ? version : "?");
}

// Starts SDL video just for the test and quits it again on the way out. A driver that starts but
// shows no windows counts as unavailable, and reason then names it.
bool DesktopDisplayAvailable(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  const bool any = VideoDriverShowsWindows() && SDL_GetNumVideoDisplays() > 0;
  if (!any)
    reason = std::string("SDL found only its \"") + SDL_GetCurrentVideoDriver() + "\" video driver";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return any;
}

bool InstallDesktopServices(World& world, const DesktopConfig& config, std::string& error) {
  std::shared_ptr<DesktopWindow::Core> core = DesktopWindow::Core::Open(config, error);
  if (!core) return false;
  std::vector<std::string> fontFolders;
  if (!config.assetsDir.empty()) fontFolders.push_back(config.assetsDir + "/fonts");
  fontFolders.push_back(VEXMOOR_BUILD_FONTS_DIR);
  fontFolders.push_back(VEXMOOR_SYSTEM_FONTS_DIR);
  auto font = std::make_unique<TtfFont>(fontFolders);
  // A missing font is logged but does not stop the start; the renderer then offers no rasterizer.
  if (!font->IsOpen()) Log::Error(Log::Cat("text will not be drawn: ", font->Error()));
  auto renderer = std::make_unique<GlRenderer>(core, std::move(font));
  // Checked before the first change to the world, so a shader failure leaves nothing installed.
  if (!renderer->Ready(error)) return false;
  world.AddSubsystem<DesktopWindow>(core);
  world.AddSubsystem<RenderSystem>(world, std::move(renderer));
  InstallInput(world, std::make_unique<SdlInput>(core));
  return true;
}

}  // namespace engine
