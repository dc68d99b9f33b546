/*
 * Turns the shop's JSON document into a ShopContent of plain identifiers, checked against the
 * laboratory's ingredient records. Load fetches the document and logs; Read does the checking and
 * only collects messages, so it needs neither resources nor log. The shelf is built first because
 * the featured identifier is tested against the entries that were accepted.
 */
#include "game/laboratory/shop/shop_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/json_resources.h"

namespace Labaratory::Shop {

namespace {

using Json = nlohmann::ordered_json;
using MainComputer::IngradientRecord;

// Linear search; the pointer returned points into the caller's vector and holds only while that
// vector is unchanged. Null means an unknown identifier.
const IngradientRecord* FindRecord(const std::vector<IngradientRecord>& records,
                                   std::string_view id) {
  auto it = std::find_if(records.begin(), records.end(),
                         [&](const IngradientRecord& r) { return r.id == id; });
  return it == records.end() ? nullptr : &*it;
}

std::string Shown(const Json& value) {
  // Compact, on one line. The `replace` handler swaps invalid UTF-8 for a replacement character,
  // where the default would throw while an error is being reported.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

ShopContent ShopData::Read(const Json& document, const std::vector<IngradientRecord>& ingradients,
                           std::vector<std::string>& errors) {
  ShopContent content;
  auto list = document.is_object() ? document.find("_shelf") : document.end();
  // The order matters: `list` is dereferenced only once it is known to point at a member.
  // Returning here skips `_featured` as well, since nothing on an empty shelf could match it.
  if (!document.is_object() || list == document.end() || !list->is_array()) {
    errors.push_back("the shop has no array \"_shelf\"; the shelf stays empty");
    return content;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    // The index is the place in the document, not on the shelf: in ["crystal", 7, "eye"] the fault
    // is at _shelf[1], and "eye" still becomes shelf[1].
    const std::string where = "_shelf[" + std::to_string(i) + "]";
    if (!entry.is_string()) {
      errors.push_back(where + " must be an ingredient identifier, not " + Shown(entry));
      continue;
    }
    const std::string id = entry.get<std::string>();
    if (!FindRecord(ingradients, id)) {
      errors.push_back(where + " \"" + id + "\" is not an ingredient of the laboratory");
      continue;
    }
    if (std::find(content.shelf.begin(), content.shelf.end(), id) != content.shelf.end()) {
      errors.push_back(where + " \"" + id + "\" is on the shelf already");
      continue;
    }
    // Only accepted entries count, so ten entries with two bad ones still fill all eight slots.
    // The loop goes on when the shelf is full, so that each further entry gets its own message.
    if (content.shelf.size() == SHELF_SLOTS) {
      errors.push_back(where + " \"" + id + "\" does not fit: the shelf holds " +
                       std::to_string(SHELF_SLOTS) + " flasks");
      continue;
    }
    content.shelf.push_back(id);
  }

  auto featured = document.find("_featured");
  // Leaving `_featured` out is allowed and logs nothing; a null value is not a string and does
  // count as a fault.
  if (featured == document.end()) return content;
  if (!featured->is_string()) {
    errors.push_back("_featured must be an ingredient identifier, not " + Shown(*featured));
    return content;
  }
  const std::string id = featured->get<std::string>();
  const IngradientRecord* record = FindRecord(ingradients, id);
  const bool onShelf =
      std::find(content.shelf.begin(), content.shelf.end(), id) != content.shelf.end();
  // `record` is tested first because the next test dereferences it.
  if (!record || !record->isBuyItem || !onShelf)
    errors.push_back("_featured \"" + id + "\" must be a bought ingredient on the shelf");
  else
    content.featured = id;
  return content;
}

ShopContent ShopData::Load(const engine::Resources& resources,
                           const std::vector<IngradientRecord>& ingradients) {
  std::optional<Json> document = engine::LoadJson(resources, RESOURCE_NAME);
  if (!document) {
    engine::Log::Error(engine::Log::Cat("ShopData: \"", RESOURCE_NAME,
                                        "\" could not be loaded; the shop shelf stays empty"));
    return {};
  }
  std::vector<std::string> errors;
  ShopContent content = Read(*document, ingradients, errors);
  for (const std::string& error : errors)
    engine::Log::Error(engine::Log::Cat("ShopData: \"", RESOURCE_NAME, "\": ", error));
  return content;
}

}  // namespace Labaratory::Shop
