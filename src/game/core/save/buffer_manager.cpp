/*
 * Holds the logging part of Get() outside the template, so the header need not include the log.
 */
#include "game/core/save/buffer_manager.h"

#include "engine/core/log.h"

namespace Core::Tools {

void BufferManager::ReportTypeMismatch(std::string_view key) {
  engine::Log::Error(engine::Log::Cat("BufferManager: \"", key,
                                      "\" is read under another type than it was stored with"));
}

}  // namespace Core::Tools
