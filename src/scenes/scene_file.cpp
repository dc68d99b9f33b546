/*
 * Turns a JSON scene description into live objects, in passes over a flat list of records. The
 * records are collected first, then parents are resolved into an order where each parent comes
 * before its children, and the objects are created in that order. Components are added next, their
 * fields set after that, and the active flags applied at the end. An error is logged and counted,
 * and the build goes on with what is left, unless the document itself cannot be used. The other
 * functions load the text from the resources and wrap the build as a scene builder.
 */
#include "scenes/scene_file.h"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/component_types.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"

namespace Scenes {

namespace {

using Json = nlohmann::ordered_json;
using engine::FieldValue;
using engine::GameObject;
using engine::Log;

// Stands for "no parent" wherever a record's index is expected.
constexpr int kNone = -1;

// One object of the file. Records refer to each other by index into records_, and `json` points
// into the document held by Build, so a record is of use only while Build runs.
struct Record {
  const Json* json = nullptr;
  std::string name;
  int nestedParent = kNone;  // the object whose "children" list holds this one
  std::string parentPath;    // "parent": another object of the file, by path
  int parent = kNone;        // resolved
  bool resolved = false;
  std::string path;
  GameObject* object = nullptr;
};

// Good for one file: the lists and the error count are filled during Build and not reset, so each
// file gets a builder of its own.
class FileBuilder {
 public:
  FileBuilder(engine::Scene& scene, std::string_view file, const engine::ComponentTypes& types)
      : scene_(scene), file_(file), types_(types) {}

  // Returns the number of errors reported, 0 when there were none. Objects built before an error
  // stay in the scene.
  int Build(std::string_view text) {
    // The last argument turns exceptions off: text that does not parse gives a discarded value,
    // tested on the next line.
    Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) return Fail("", "not valid JSON");
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array())
      return Fail("", "needs an object with the array \"objects\"");
    for (auto it = document.begin(); it != document.end(); ++it)
      if (it.key() != "objects") Error("", "unknown key \"" + it.key() + "\"");

    // The list of records is complete after this call. Later passes keep pointers to its elements,
    // so nothing may be added to it from here on.
    Collect(*objects, kNone, "objects");
    ResolveParents();
    for (int index : order_) Create(records_[static_cast<std::size_t>(index)]);
    // Filled only once all paths are known. Two objects may share a path, and both are kept so
    // that a reference to it can be reported as ambiguous.
    for (std::size_t i = 0; i < records_.size(); ++i) paths_.emplace(records_[i].path, i);
    for (Record& record : records_) AddComponents(record);
    for (const SetUp& setUp : setUps_) SetFields(setUp);
    // Last, so that nothing comes alive half set up when the scene already is.
    for (Record& record : records_) {
      auto active = record.json->find("active");
      if (active == record.json->end()) continue;
      if (active->is_boolean())
        record.object->SetActive(active->get<bool>());
      else
        Error(record.path, "\"active\" must be true or false");
    }
    return errors_;
  }

 private:
  int Fail(const std::string& where, const std::string& message) {
    Error(where, message);
    return errors_;
  }

  // Each report adds one to the count that Build returns; `where` is left empty for faults of the
  // whole file.
  void Error(const std::string& where, const std::string& message) {
    ++errors_;
    Log::Error(where.empty() ? Log::Cat(file_, ": ", message)
                             : Log::Cat(file_, ": ", where, ": ", message));
  }

  // ---- reading the object records ----

  void Collect(const Json& list, int nestedParent, const std::string& where) {
    // Walks the tree depth first, so a record always stands before its nested children. `where`
    // grows into a position such as objects[2].children[0], used in messages because paths are not
    // known yet.
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& entry = list[i];
      const std::string at = where + "[" + std::to_string(i) + "]";
      auto name = entry.is_object() ? entry.find("name") : entry.end();
      if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
        Error(at, "an object needs a \"name\" (it is left out, with its children)");
        // Skipping here also skips the descent into "children" below, which is why they are left
        // out too.
        continue;
      }
      Record record;
      record.json = &entry;
      record.name = name->get<std::string>();
      record.nestedParent = nestedParent;
      if (auto parent = entry.find("parent"); parent != entry.end()) {
        if (!parent->is_string())
          Error(at + " \"" + record.name + "\"", "\"parent\" must be the path of an object");
        else if (nestedParent != kNone)
          Error(at + " \"" + record.name + "\"",
                "\"parent\" is ignored for an object inside \"children\"");
        else
          record.parentPath = parent->get<std::string>();
      }
      // The index is handed down rather than a reference, because the nested calls add to records_
      // and may move its elements.
      const int index = static_cast<int>(records_.size());
      records_.push_back(std::move(record));
      if (auto children = entry.find("children"); children != entry.end()) {
        if (children->is_array())
          Collect(*children, index, at + ".children");
        else
          Error(at, "\"children\" must be a list of objects");
      }
    }
  }

  // The parent must have been placed already, since its path is the start of this one. When two
  // objects get the same path, resolvedPaths_ keeps the one placed first, and a "parent" naming
  // that path leads to it.
  void Place(int index, int parent) {
    Record& record = records_[static_cast<std::size_t>(index)];
    record.parent = parent;
    record.path = parent == kNone
                      ? record.name
                      : records_[static_cast<std::size_t>(parent)].path + "/" + record.name;
    record.resolved = true;
    order_.push_back(index);
    resolvedPaths_.emplace(record.path, index);
  }

  // Paths follow the parents, and a "parent" names a path: place objects whose parent is known
  // until nothing moves; what is left names no object of the file, or waits on itself.
  void ResolveParents() {
    // Say A has the parent "B/C" and stands before B, which nests C. The first pass leaves A
    // waiting and places B and C, which gets the path "B/C"; the second pass finds it and places A
    // as "B/C/A".
    bool moved = true;
    while (moved) {
      moved = false;
      for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& record = records_[i];
        if (record.resolved) continue;
        int parent = kNone;
        if (record.nestedParent != kNone) {
          // Nested objects wait silently: the object at the top of their nesting is the one that
          // gets reported if it cannot be placed.
          if (!records_[static_cast<std::size_t>(record.nestedParent)].resolved) continue;
          parent = record.nestedParent;
        } else if (!record.parentPath.empty()) {
          auto found = resolvedPaths_.find(record.parentPath);
          if (found == resolvedPaths_.end()) continue;
          parent = found->second;
        }
        Place(static_cast<int>(i), parent);
        moved = true;
      }
      if (moved) continue;
      // Nothing moved: report the first object still waiting and build it at the root.
      for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& record = records_[i];
        if (record.resolved || record.nestedParent != kNone) continue;
        Error(record.name, (WaitsOnItself(i) ? "its parents form a cycle through \""
                                             : "no object at the parent path \"") +
                               record.parentPath + "\" (built at the root)");
        // Only one object is forced before the passes start again, as others may have been waiting
        // on it. If X and Y name each other as parent, X is reported and built at the root, and Y
        // then goes under it without an error of its own.
        Place(static_cast<int>(i), kNone);
        moved = true;
        break;
      }
    }
  }

  // Follows what each unplaced object waits on (its nesting parent, or the unplaced object named
  // last in its parent path) and tells whether that leads back to the start.
  bool WaitsOnItself(std::size_t start) const {
    // Guards against endless walking when the chain runs into a cycle that the start is not part
    // of; the answer is then false.
    std::unordered_set<std::size_t> seen;
    std::size_t current = start;
    while (seen.insert(current).second) {
      const Record& record = records_[current];
      if (record.nestedParent != kNone) {
        current = static_cast<std::size_t>(record.nestedParent);
      } else {
        // Unplaced objects have no path yet, so they are matched by name alone: "A/B" looks for an
        // unplaced B. The result only chooses the wording of the message.
        const std::string last = record.parentPath.substr(record.parentPath.find_last_of('/') + 1);
        std::size_t next = records_.size();
        for (std::size_t j = 0; j < records_.size() && next == records_.size(); ++j)
          if (!records_[j].resolved && records_[j].name == last) next = j;
        if (next == records_.size()) return false;
        current = next;
      }
      if (current == start) return true;
    }
    return false;
  }

  // ---- building ----

  void Create(Record& record) {
    // The order of creation guarantees that the parent's object exists by now.
    const Json& json = *record.json;
    engine::Transform* parent =
        record.parent == kNone
            ? nullptr
            : &records_[static_cast<std::size_t>(record.parent)].object->GetTransform();
    GameObject* object = nullptr;
    if (auto prefab = json.find("prefab"); prefab != json.end()) {
      const engine::Resources* resources = scene_.GetWorld().Get<engine::Resources>();
      if (!prefab->is_string())
        Error(record.path, "\"prefab\" must be a prefab name");
      else if (!resources || !resources->HasPrefab(prefab->get<std::string>()))
        Error(record.path, "unknown prefab \"" + prefab->get<std::string>() +
                               "\" (an empty object stands in)");
      else
        object = resources->InstantiatePrefab(prefab->get<std::string>(), scene_, parent);
    }
    // Reached when there is no prefab, when its name is wrong, or when making it gave nothing, so
    // each record ends up with an object and later passes need not test for null.
    if (!object) {
      object = &scene_.CreateObject(record.name, parent);
      // Only an object made here takes its parent's layer; one built from a prefab keeps the
      // layers the prefab gave it. A "layer" in the file is applied further down and overrides
      // both.
      if (parent) object->SetLayer(parent->GetGameObject().Layer());
    }
    // A prefab's object may come with another name; the file's name replaces it.
    object->SetName(record.name);
    record.object = object;

    // A key that is read anywhere in the build must be listed here as well, or it is reported as
    // unknown.
    static const std::unordered_set<std::string> kKeys = {
        "name",     "prefab",   "parent", "children", "tag",   "layer",
        "active",   "position", "rotation", "scale",  "components"};
    for (auto it = json.begin(); it != json.end(); ++it)
      if (!kKeys.count(it.key())) Error(record.path, "unknown key \"" + it.key() + "\"");

    if (auto tag = json.find("tag"); tag != json.end()) {
      if (tag->is_string())
        object->SetTag(tag->get<std::string>());
      else
        Error(record.path, "\"tag\" must be a text");
    }
    if (auto layer = json.find("layer"); layer != json.end()) SetLayer(record, *layer);

    // Keys that are absent leave the transform as it was created, so a prefab's own position,
    // rotation and scale survive unless the file states them.
    engine::Transform& transform = object->GetTransform();
    engine::Vector3 v;
    if (ReadVector(record, json, "position", v)) transform.SetLocalPosition(v);
    if (ReadVector(record, json, "rotation", v)) transform.SetLocalEulerAngles(v);
    // A single number scales all axes alike, 2 giving (2, 2, 2); other values must be a list of
    // three.
    if (auto scale = json.find("scale"); scale != json.end() && scale->is_number())
      transform.SetLocalScale(engine::Vector3(scale->get<float>()));
    else if (ReadVector(record, json, "scale", v))
      transform.SetLocalScale(v);
  }

  void SetLayer(Record& record, const Json& layer) {
    // Stays -1 for a value that is neither text nor a whole number, so the range test below
    // rejects that too.
    int number = -1;
    if (layer.is_string())
      number = engine::Layers::NameToLayer(layer.get<std::string>());
    else if (layer.is_number_integer())
      number = layer.get<int>();
    if (number < 0 || number >= engine::Layers::kCount) {
      Error(record.path, "\"layer\" must be a layer's name or number, not " + layer.dump());
      return;
    }
    record.object->SetLayer(number);
  }

  // False means "leave it alone", for a missing key as well as a malformed one, but only the
  // malformed one is reported. `out` is written only on success, which lets the caller reuse one
  // variable.
  bool ReadVector(const Record& record, const Json& json, const char* key, engine::Vector3& out) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
        (*it)[2].is_number()) {
      out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
      return true;
    }
    Error(record.path, std::string("\"") + key + "\" must be three numbers");
    return false;
  }

  // Every component of the file is made before any field is set, so that a field may refer to a
  // component of an object further down the file.
  void AddComponents(Record& record) {
    auto components = record.json->find("components");
    if (components == record.json->end()) return;
    if (!components->is_object()) {
      Error(record.path, "\"components\" must map type names to their fields");
      return;
    }
    for (auto it = components->begin(); it != components->end(); ++it) {
      const engine::ComponentTypes::Type* type = types_.Find(it.key());
      if (!type) {
        Error(record.path, "unknown component type \"" + it.key() + "\"");
        continue;
      }
      if (!it->is_object()) {
        Error(record.path + ": " + it.key(), "fields must be an object of names and values");
        continue;
      }
      // A component already on the object, such as one that came with its prefab, is reused, so
      // the file adjusts it instead of adding a second of its type.
      engine::Component* component = type->find(*record.object);
      if (!component) component = &type->add(*record.object);
      setUps_.push_back({&record, component, type, &*it});
    }
  }

  // Field setting put off until all components exist. Its pointers are borrowed from the records,
  // the document and the type table, which outlast the pass that uses them.
  struct SetUp {
    const Record* record;
    engine::Component* component;
    const engine::ComponentTypes::Type* type;
    const Json* fields;
  };

  void SetFields(const SetUp& setUp) {
    const std::string where = setUp.record->path + ": " + setUp.type->name;
    const std::string place = file_ + ": " + where;
    for (auto field = setUp.fields->begin(); field != setUp.fields->end(); ++field) {
      FieldValue value;
      // ToValue has already counted its own error, so a bad value is only skipped here and the
      // object's other fields are still set.
      if (!ToValue(*field, where + ": field \"" + field.key() + "\"", value)) continue;
      if (!engine::SetField(*setUp.component, setUp.type->fields, field.key(), value, place))
        ++errors_;
    }
  }

  // Converts a JSON value to a field value, calling itself for lists. It does not look at the
  // field's type; that is left to SetField.
  bool ToValue(const Json& json, const std::string& where, FieldValue& out) {
    switch (json.type()) {
      case Json::value_t::null:
        out = nullptr;
        return true;
      case Json::value_t::boolean:
        out = json.get<bool>();
        return true;
      case Json::value_t::number_integer:
      case Json::value_t::number_unsigned:
      case Json::value_t::number_float:
        // Whole numbers become doubles too, so those beyond 2^53 may lose their last digits.
        out = json.get<double>();
        return true;
      case Json::value_t::string:
        out = json.get<std::string>();
        return true;
      case Json::value_t::array: {
        FieldValue::List list(json.size());
        // One bad element fails the whole list, so a field never receives a partly filled one.
        for (std::size_t i = 0; i < json.size(); ++i)
          if (!ToValue(json[i], where, list[i])) return false;
        out = std::move(list);
        return true;
      }
      case Json::value_t::object: {
        auto ref = json.find("ref");
        // The object must hold "ref" and nothing else; an extra key beside it is an error.
        if (json.size() != 1 || ref == json.end() || !ref->is_string()) {
          Error(where, "an object value must be {\"ref\": \"<path>\"}");
          return false;
        }
        GameObject* target = Resolve(ref->get<std::string>(), where);
        if (!target) return false;
        out = *target;
        return true;
      }
      default:
        Error(where, "unsupported value " + json.dump());
        return false;
    }
  }

  // An object of the file by its path, or, past the deepest object of the file that starts the
  // path, a child its prefab built.
  GameObject* Resolve(const std::string& path, const std::string& where) {
    // A path that the file itself defines comes first, before the search among a prefab's
    // children.
    auto [first, last] = paths_.equal_range(path);
    if (first != last) {
      if (std::next(first) != last) {
        Error(where, "\"" + path + "\" names more than one object");
        return nullptr;
      }
      return records_[first->second].object;
    }
    // The path is shortened from its end. For "Canvas/Card/Icon/Star" it tries "Canvas/Card/Icon",
    // then "Canvas/Card"; if that is an object of the file, "Icon/Star" is looked up beneath it.
    // Stopping at cut 0 also keeps cut - 1 from wrapping round.
    for (std::size_t cut = path.find_last_of('/'); cut != std::string::npos && cut > 0;
         cut = path.find_last_of('/', cut - 1)) {
      auto owner = paths_.equal_range(path.substr(0, cut));
      // A start that fits no object, or more than one, is passed over for a shorter one.
      if (owner.first == owner.second || std::next(owner.first) != owner.second) continue;
      GameObject* base = records_[owner.first->second].object;
      if (engine::Transform* found = base->GetTransform().Find(path.substr(cut + 1)))
        return &found->GetGameObject();
      // Only the deepest matching object is searched; when the child is not there, shorter starts
      // are not tried.
      break;
    }
    Error(where, "no object at \"" + path + "\"");
    return nullptr;
  }

  engine::Scene& scene_;
  std::string file_;
  const engine::ComponentTypes& types_;
  std::vector<Record> records_;
  // Indices into records_ in the order of placing, with parents before their children.
  std::vector<int> order_;
  std::vector<SetUp> setUps_;
  // Path to the object placed first under it, used only while parents are being resolved.
  std::unordered_map<std::string, int> resolvedPaths_;
  std::unordered_multimap<std::string, std::size_t> paths_;
  int errors_ = 0;
};

}  // namespace

// `file` is used only in messages; nothing is read from disk here.
int BuildSceneFile(engine::Scene& scene, std::string_view text, std::string_view file,
                   const engine::ComponentTypes& types) {
  return FileBuilder(scene, file, types).Build(text);
}

// The text is loaded by a name without an extension, and ".json" is added only for messages. A
// missing resource store and an unreadable file end the same way, as one error with nothing built.
int BuildSceneFromAssets(engine::Scene& scene, std::string_view sceneName,
                         const engine::ComponentTypes& types) {
  const std::string name = std::string(SCENE_FILE_FOLDER) + "/" + std::string(sceneName);
  const engine::Resources* resources = scene.GetWorld().Get<engine::Resources>();
  std::optional<std::string> text;
  if (resources) text = resources->LoadText(name);
  if (!text) {
    Log::Error(Log::Cat("Scene \"", sceneName, "\": its file \"", name, ".json\" cannot be read"));
    return 1;
  }
  return BuildSceneFile(scene, *text, name + ".json", types);
}

// The returned builder owns its copy of the name and a share of the type table, so it can run long
// after this call. `types` must not be null. The error count is dropped, so problems show only in
// the log.
engine::SceneBuilder SceneFromFile(std::string sceneName,
                                   std::shared_ptr<const engine::ComponentTypes> types) {
  return [sceneName = std::move(sceneName), types = std::move(types)](engine::Scene& scene) {
    BuildSceneFromAssets(scene, sceneName, *types);
  };
}

}  // namespace Scenes
