/*
 * Opens the SDL window with its OpenGL context and translates SDL's events into the engine's own.
 * Open builds the Core step by step and hands it out only when each required step has worked; the
 * destructor undoes however much was done. Pump then empties SDL's event queue in two directions:
 * notices about the window go to the caller, while input gathers in the Core's list until someone
 * drains it. Pointer positions are converted from SDL's top-left origin to drawable pixels with a
 * bottom-left origin, and only one finger and one gamepad are followed at a time.
 */
#include "engine/backends/sdl_gl/window_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// One mask for both starting and quitting, as SDL counts the users of each subsystem and the two
// calls must balance.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// Works from scancodes, which name physical key positions, so the result does not change with the
// keyboard layout. The three ranges are mapped by offset and need the KeyCode values to run in the
// same unbroken order: F5 is four past F1 in both. Keys without a counterpart give None.
KeyCode MapKey(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    // SDL places 0 after 9, outside the range from 1 to 9 handled above.
    case SDL_SCANCODE_0:
      return KeyCode::Digit0;
    case SDL_SCANCODE_LEFT:
      return KeyCode::Left;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::Right;
    case SDL_SCANCODE_UP:
      return KeyCode::Up;
    case SDL_SCANCODE_DOWN:
      return KeyCode::Down;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Enter;
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Enter;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    // The back button of an Android device arrives as this key.
    case SDL_SCANCODE_AC_BACK:
      return KeyCode::Back;
    default:
      return KeyCode::None;
  }
}

// Names face buttons by their position on the pad rather than by their label. For a button that is
// not mapped it returns false and leaves out unset, so the caller must check the result before
// reading it.
bool MapButton(Uint8 b, GamepadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      out = GamepadButton::South;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = GamepadButton::East;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = GamepadButton::West;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = GamepadButton::North;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = GamepadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = GamepadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = GamepadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = GamepadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = GamepadButton::DpadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = GamepadButton::DpadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = GamepadButton::DpadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = GamepadButton::DpadRight;
      return true;
    default:
      return false;
  }
}

// Sets invert for the vertical stick axes, where SDL counts downwards as positive; the caller
// negates those values so that up is positive. On false, out is left unset.
bool MapAxis(Uint8 a, GamepadAxis& out, bool& invert) {
  invert = false;
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = GamepadAxis::LeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = GamepadAxis::LeftY;
      invert = true;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = GamepadAxis::RightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = GamepadAxis::RightY;
      invert = true;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      out = GamepadAxis::LeftTrigger;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      out = GamepadAxis::RightTrigger;
      return true;
    default:
      return false;
  }
}

// Smaller windows than this cannot show the laboratory's controls.
constexpr int kMinimumSide = 200;

// The asked size, shrunk (keeping its shape) to fit the first display's usable area, so that a
// size kept from a larger monitor still opens whole.
Vector2 FitToDisplay(int width, int height) {
  Vector2 size{static_cast<float>(std::max(width, kMinimumSide)),
               static_cast<float>(std::max(height, kMinimumSide))};
  SDL_Rect usable;
  // When the display's usable area is unknown, the size is returned unshrunk.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
  // The tighter side decides, and the 1 keeps a small window from being enlarged. Asking 2560 x
  // 1600 where 1920 x 800 is usable gives min(1, 0.75, 0.5) = 0.5, so 1280 x 800.
  const float shrink = std::min(
      {1.0f, static_cast<float>(usable.w) / size.x, static_cast<float>(usable.h) / size.y});
  return {std::floor(size.x * shrink), std::floor(size.y * shrink)};
}

void SetIcon(SDL_Window* window, const DesktopConfig& config) {
  if (config.icon.empty()) return;
  const int side = config.iconSize;
  // Four bytes per pixel are expected, so a side of 64 needs 16384 bytes. The check comes before
  // SDL is given the bare pointer, as SDL cannot tell how long the buffer is.
  if (side <= 0 || config.icon.size() != static_cast<std::size_t>(side) * side * 4) {
    Log::Error(Log::Cat("the window's icon is not ", side, " x ", side, " RGBA pixels"));
    return;
  }
  // SDL copies the pixels; the surface only lends them for the call.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(config.icon.data()), side, side,
                                         32, side * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(Log::Cat("the window's icon cannot be made: ", SDL_GetError()));
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

// Must be called after the video subsystem has started; before that SDL has no current driver and
// the answer is false. A driver name not listed here counts as showing windows.
bool VideoDriverShowsWindows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  return name != "offscreen" && name != "dummy" && name != "evdev";
}

// The context goes before the window it was made for, and SDL's subsystems are quit last. Each
// handle is checked because Open can give up before it has made them.
DesktopWindow::Core::~Core() {
  if (pad) SDL_GameControllerClose(pad);
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(kSubsystems);
}

// Returns null with the reason in error when a required step fails. An icon that cannot be set is
// only logged and does not stop the window from opening.
std::shared_ptr<DesktopWindow::Core> DesktopWindow::Core::Open(const DesktopConfig& config,
                                                               std::string& error) {
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    error = std::string("no video device: ") + SDL_GetError();
    return nullptr;
  }
  // Made right after the subsystems start, so that each early return below destroys it and thereby
  // quits them again. When starting them fails there is no Core, and nothing to quit.
  auto core = std::make_shared<Core>();
  if (!VideoDriverShowsWindows()) {
    error = std::string("no display (only SDL's \"") +
            (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
            "\" video driver is available)";
    return nullptr;
  }
#ifdef __ANDROID__
  const bool es = true;
#else
  const bool es = config.gles;
#endif
  // These attributes apply to windows and contexts created afterwards, so they have to be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  // Asks for OpenGL ES 3.0 or for desktop OpenGL 3.3 core.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  const Vector2 size = FitToDisplay(config.width, config.height);
  core->window =
      SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(size.x), static_cast<int>(size.y),
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!core->window) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(core->window, kMinimumSide, kMinimumSide);
  SetIcon(core->window, config);
  // Records the size the window really got, which may differ from the one asked for; SetFullscreen
  // returns to it.
  core->NoteWindowedSize();
  core->context = SDL_GL_CreateContext(core->window);
  if (!core->context) {
    error =
        std::string(es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  // The context must be current before the swap interval is set and the OpenGL functions are
  // looked up.
  SDL_GL_MakeCurrent(core->window, core->context);
  // Frames are paced by the main loop, never by the display.
  SDL_GL_SetSwapInterval(0);
  const char* missing = nullptr;
  if (!gl::Load(core->gl, SDL_GL_GetProcAddress, es, missing)) {
    error = std::string("the OpenGL driver lacks ") + missing;
    return nullptr;
  }
  // Touches arrive as finger events only (any mouse copies SDL still makes are skipped too).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  return core;
}

bool DesktopWindow::Core::IsFullscreen() const {
  // SDL's desktop full screen flag includes the bit of ordinary full screen, so this test holds in
  // either mode.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::Core::SetFullscreen(bool fullscreen) {
  // Asking for the current state does nothing, so the remembered size is not disturbed.
  if (fullscreen == IsFullscreen()) return;
  if (!fullscreen) {
    // Back to the window it was; without a window manager to put it back, it is sized here.
    const Vector2 size = windowedSize;
    SDL_SetWindowFullscreen(window, 0);
    // The size is still zero if none was ever noted; the window then keeps whatever size SDL gives
    // it.
    if (size.x > 0 && size.y > 0) {
      SDL_SetWindowSize(window, static_cast<int>(size.x), static_cast<int>(size.y));
      windowedSize = size;
    }
    return;
  }
  // Has to come before the switch, because NoteWindowedSize ignores a window that is already full
  // screen.
  NoteWindowedSize();
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Error(Log::Cat("the window cannot go full screen: ", SDL_GetError()));
}

void DesktopWindow::Core::NoteWindowedSize() {
  if (IsFullscreen()) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // An empty size is ignored, so the last usable one is kept.
  if (w > 0 && h > 0) windowedSize = {static_cast<float>(w), static_cast<float>(h)};
}

// The size in pixels, which on a high-density display is larger than the window's size in points.
// Each side is at least 1, so callers can divide by it.
Vector2 DesktopWindow::Core::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

Vector2 DesktopWindow::Core::ToScreen(float x, float y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const Vector2 d = DrawableSize();
  // The scale from points to pixels, or 1 when the window reports no width, which avoids dividing
  // by zero.
  const float sx = ww > 0 ? d.x / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? d.y / static_cast<float>(wh) : 1.0f;
  // Flips y after scaling. In an 800 x 600 window with 1600 x 1200 pixels, the point (100, 50)
  // becomes (200, 1200 - 100) = (200, 1100).
  return {x * sx, d.y - y * sy};
}

// Reports the loss twice, to the caller through notices and to the input system through the event
// list.
void DesktopWindow::Core::LoseFocus(std::vector<WindowNotice>& notices) {
  notices.push_back(WindowNotice::FocusLost);
  // Whatever was held down is let go: its release goes to another window.
  input.push_back(InputEvent::Pointer(InputEvent::Type::FocusLost, {0, 0}));
  // The finger is forgotten, so its later moves and its lifting are ignored until a new finger
  // goes down.
  fingerDown = false;
}

// Appends to both lists and clears neither, so input from several calls adds up until it is
// drained. Pointer events also carry the notices that have no position, such as a gamepad being
// connected, with (0, 0) as a filler.
void DesktopWindow::Core::Pump(std::vector<WindowNotice>& notices) {
  using T = InputEvent::Type;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Only reports the wish to quit; the events still queued behind it are handled as usual.
        notices.push_back(WindowNotice::Quit);
        break;
      // The phone sends the app away and back; a desktop window loses its focus or is minimised.
      case SDL_APP_WILLENTERBACKGROUND:
        LoseFocus(notices);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        notices.push_back(WindowNotice::FocusGained);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          NoteWindowedSize();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
          // Regaining focus and being restored give the same notice, so one return to the window
          // can produce two of them; receivers should accept repeats. The same holds for losing
          // focus and being minimised.
          notices.push_back(WindowNotice::FocusGained);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          LoseFocus(notices);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Drops mouse events that SDL derives from touches, since the finger cases below already
        // report those, and buttons other than the left one.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.push_back(InputEvent::Pointer(
            e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
            ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
        break;
      case SDL_MOUSEMOTION:
        // Moves are passed on whether or not a button is held.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.push_back(InputEvent::Pointer(
            T::PointerMove,
            ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only the first finger down is the pointer.
        const Vector2 d = DrawableSize();
        // Finger positions run from 0 to 1 from the top left, so they scale directly with the
        // drawable size: (0.5, 0.25) on 1080 x 2400 becomes (540, 1800).
        const Vector2 p{e.tfinger.x * d.x, (1.0f - e.tfinger.y) * d.y};
        if (e.type == SDL_FINGERDOWN && !fingerDown) {
          fingerDown = true;
          finger = e.tfinger.fingerId;
          // A second finger that lands while the first is down fails this test and the next one,
          // so it is ignored, as are its moves and its lifting.
          input.push_back(InputEvent::Pointer(T::PointerDown, p));
        } else if (fingerDown && e.tfinger.fingerId == finger) {
          // Frees the pointer for the next finger; the release event below still carries the
          // position where this one was lifted.
          if (e.type == SDL_FINGERUP) fingerDown = false;
          input.push_back(
              InputEvent::Pointer(e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove, p));
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key makes SDL repeat its press; dropping the repeats leaves one KeyDown per press
        // and stops a held F11 from toggling again and again.
        if (e.key.repeat) break;
        // F11 is not swallowed here: it goes on to MapKey and reaches the input system as well.
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11)
          SetFullscreen(!IsFullscreen());
        const KeyCode k = MapKey(e.key.keysym.scancode);
        if (k != KeyCode::None)
          input.push_back(InputEvent::KeyEvent(e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, k));
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Further gamepads are ignored while one is open.
        if (!pad) {
          // In this event which is a device index, while the other controller events carry an
          // instance id. The id is therefore looked up after opening and kept in padId for
          // comparison.
          pad = SDL_GameControllerOpen(e.cdevice.which);
          if (pad) {
            padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            input.push_back(InputEvent::Pointer(T::GamepadConnected, {0, 0}));
          }
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (pad && e.cdevice.which == padId) {
          SDL_GameControllerClose(pad);
          pad = nullptr;
          // With no pad open the id is -1, which SDL uses for an invalid instance.
          padId = -1;
          input.push_back(InputEvent::Pointer(T::GamepadDisconnected, {0, 0}));
        }
        break;
      case SDL_CONTROLLERAXISMOTION: {
        GamepadAxis axis;
        bool invert = false;
        // Skips other pads and unmapped axes; axis is set only when MapAxis returns true.
        if (e.caxis.which != padId || !MapAxis(e.caxis.axis, axis, invert)) break;
        // SDL's range is lopsided, -32768 to 32767, so full deflection to the negative side would
        // come out slightly below -1 without the clamp.
        float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        // A stick pushed fully up reads -32768, is clamped to -1 and is sent as 1.
        input.push_back(InputEvent::Axis(axis, invert ? -v : v));
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        GamepadButton b;
        // Both checks come before b is read, as MapButton leaves it unset for buttons it does not
        // know.
        if (e.cbutton.which != padId || !MapButton(e.cbutton.button, b)) break;
        InputEvent ev;
        ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? T::GamepadButtonDown : T::GamepadButtonUp;
        ev.button = b;
        input.push_back(ev);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine
