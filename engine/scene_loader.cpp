/*
 * Builds a scene from its JSON text, and finds scene files by name in a list of folders. The build
 * takes two passes: the first walks the file depth first and makes objects, parts and components,
 * noting the paths, references and button bindings it meets; the second looks these up in the
 * finished tree, since a name may point to an object further on in the file. A refusal is thrown
 * as a Fault, caught around the step it belongs to and collected. With none, the scene is indexed
 * and returned; otherwise one SceneError carries the list.
 */
#include "engine/scene_loader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/json_file.h"
#include "engine/nearest_name.h"
#include "platform/float_range.h"

namespace carsim {

// Every part a name, so no "..", no "." and no empty part can lead elsewhere or spell one file two ways.
bool isContentFile(std::string_view path) {
    // An empty path passes, so the callers that check an image or a model with this accept an
    // empty text too.
    if (path.empty()) return true;
    // The walk goes on while start is at most the size, not just below it, so that a slash at the
    // end still yields a last, empty part: "a/" splits into "a" and "", and the second is refused.
    // "/a" is refused at its first part in the same way.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {

using nlohmann::json;

// The key sets serve twice: they decide which keys are unknown, and they supply the names for the
// suggestion in the refusal. A new object key has to be added here as well as read below, or files
// that use it are refused.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name",   "on",      "tag",    "position", "rotation", "children", "label",
    "button", "input",   "image",  "camera",   "trigger",  "body",     "components",
    "solid",  "visual",  "car",    "motion",   "course",   "screen",   "cycle",
    "debug",  "message", "places", "gauge",    "chime",    "muted",    "swatch"};
const std::set<std::string, std::less<>> kScreenKeys = {"up", "shows", "rows", "keeps"};
const std::set<std::string, std::less<>> kCycleKeys = {"follows"};
const std::set<std::string, std::less<>> kCameraKeys = {"main", "depth", "far", "aspect"};
const std::set<std::string, std::less<>> kBoxKeys = {"size"};
const std::set<std::string, std::less<>> kColouredBoxKeys = {"size", "color", "surface", "model"};
const std::set<std::string, std::less<>> kMotionKeys = {"velocity", "spin", "after"};

// The keys of `car`, each a number above 0 that sets one field of the build.
struct CarKey {
    const char* key;
    float CarBuild::*field;
};
// buildCar has no code of its own for each key: it looks the key up here and writes through the
// member pointer. A row added here is therefore read, range-checked and suggested without further
// changes.
constexpr CarKey kCarKeys[] = {
    {"mass", &CarBuild::mass},
    {"topSpeed", &CarBuild::topSpeed},
    {"engineForce", &CarBuild::engineForce},
    {"brakeForce", &CarBuild::brakeForce},
    {"maxSteer", &CarBuild::maxSteer},
    {"wheelRadius", &CarBuild::wheelRadius},
};

const std::string kTooManyObjectLevels =
    "objects nest at most " + std::to_string(kObjectNestingLimit) + " deep";
const std::string kBeyondFloat = "must be a number within ±3.4e38 (a 32-bit float)";
// In the order of Surface.
constexpr std::array<std::string_view, 6> kSurfaceNames = {"plain", "road",     "ground",
                                                           "water", "concrete", "building"};
const std::string kNotContentFile = "must name a file inside content/ (a relative path without \"..\")";

// Null stands both for a missing key and for a value that is no object, so a caller may ask before
// it has checked the type. The pointer leads into the document and is good for as long as the
// document is.
const json* member(const json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
// The reader gives list positions as text, so the index is parsed first. Null covers a value that
// is no array, a text that does not start with a number, and a position past the end.
const json* element(const json& array, const std::string& index) {
    size_t at = 0;
    if (!array.is_array() || std::from_chars(index.data(), index.data() + index.size(), at).ec != std::errc())
        return nullptr;
    return at < array.size() ? &array[at] : nullptr;
}

template <typename Keys>
std::vector<std::string> listed(const Keys& keys) {
    return {keys.begin(), keys.end()};
}

// A component's field that names an object, kept until the tree is complete. `slot` points into
// the object's component list, so that list must not reallocate in the meantime; `where` is the
// path of the object that holds the component, for the refusal.
struct PendingReference {
    ComponentSlot* slot;
    const FieldInfo* field;
    std::string path;
    std::string where;
    const json* value;
};

// A path that a screen or a cycle names, resolved once the whole tree is built.
struct PendingPath {
    // The object that names the path, not the one it leads to; a refusal is reported against it.
    Node* object;
    std::string path;
    std::string field;
    std::function<void(Node&)> set;
    const json* value;
};

// One text of a button's list, kept until the components exist, since a button may stand in the
// file before the component it calls. `where` is the button's own path, for the refusal.
struct PendingBinding {
    Node* button;
    std::string binding;
    std::string where;
    const json* value;
};

// One refusal, told in full; the builder notes it and goes on with what does not depend on it.
struct Fault {
    std::string message;
    std::string subject;  // the object and the field it names: `object "A": position`
};

// Good for one build: the pending lists, the faults and the skipped subjects are filled as it goes
// and not cleared. The pending items and the reading state hold pointers into the document, so the
// JsonReading must outlive the call to build().
class Builder {
public:
    Builder(std::string file, const Registry& registry, const Services* services)
        : file_(std::move(file)), registry_(registry), services_(services) {}

    // Every fault of the file, each with its place; a syntax error leaves no tree to look into.
    std::unique_ptr<Scene> build(const JsonReading& reading, std::string name) {
        reading_ = &reading;
        const json& document = reading.document;
        // What the reader skipped is missing from the tree: the builder's word on the same field would
        // only repeat the fault.
        for (const JsonFault& fault : reading.faults) {
            // failAt does not return: it throws a Fault with the finished message, and catching it
            // here is how the reader's faults get the same form as the builder's own.
            try {
                failAt(document, fault);
            } catch (const Fault& told) {
                faults_.push_back(told.message);
                // The match in attempt() is on the whole subject, so the name that failAt gives a
                // field must be, letter for letter, the one that the build functions give it.
                skipped_.insert(told.subject);
            }
        }
        // A fault that lies nowhere in the tree is taken for a syntax error. One is enough to
        // leave the document alone.
        const bool syntax = std::any_of(reading.faults.begin(), reading.faults.end(),
                                        [](const JsonFault& fault) { return fault.where.empty(); });
        auto scene = std::make_unique<Scene>();
        scene->name = std::move(name);
        scene_ = scene.get();
        // After a syntax error the three pending lists stay empty, so the loops below do nothing
        // and the reader's fault is what gets thrown.
        if (!syntax) attempt([&] { buildDocument(document); });
        // Each item is an attempt of its own, so one misspelt path does not hide the next. The
        // paths were noted parent before child, which puts the placers that register themselves
        // during the last loop in scene order.
        for (const PendingReference& ref : references_) attempt([&] { resolve(ref); });
        for (const PendingBinding& binding : bindings_) attempt([&] { bind(binding); });
        for (const PendingPath& pending : paths_) attempt([&] { resolvePath(pending); });
        // Thrown ahead of index(), so a tree with a known fault is not indexed; the scene built so
        // far is freed as the exception leaves.
        if (!faults_.empty()) throw SceneError(faults_);
        scene->index();
        return scene;
    }

private:
    void buildDocument(const json& document) {
        if (!document.is_object()) fail("", "", "the file must hold an object with \"objects\"");
        // Clang 14 cannot capture a structured binding in a lambda, so the items are named.
        for (const auto& item : document.items())
            if (const std::string& key = item.key(); key != "objects")
                attempt([&] {
                    fail("", key, "unknown key" + didYouMean(key, {"objects"}), place(item.value()));
                });
        // A missing "objects" is no fault: {} gives a scene with nothing but its root.
        if (const json* objects = member(document, "objects")) {
            if (!objects->is_array()) fail("", "objects", "must be an array");
            buildChildren(scene_->root, *objects, "", 1);
        }
    }

    // Runs one step and collects its Fault; other exceptions pass through. What the step had not
    // reached is not looked at, so the size of a step decides how much one fault hides: buildParts
    // stops at the first bad part of an object, while the components of the same object are still
    // read.
    template <typename Step>
    void attempt(Step&& step) {
        try {
            step();
        } catch (const Fault& fault) {
            // Dropping the repeated fault does not let the file through, because build() has put
            // the reader's own fault on the same subject into faults_ already.
            if (!skipped_.contains(fault.subject)) faults_.push_back(fault.message);
        }
    }

    JsonPlace place(const json& value) const { return reading_->placeOf(value); }

    // Where the field named as a message names it lies: in the component being read ("CLASS.FIELD",
    // "class"), in the object being read ("camera.far", "position"), else the document's key.
    JsonPlace placeOf(const std::string& field) const {
        // The component is tried first, since entry_ is set as well while a component is being
        // read. Each case falls back to the nearest thing that exists: a missing field is placed
        // at its component, or at its object.
        const json* at = nullptr;
        if (component_ && (field == "class" || field == "components")) {
            at = field == "class" ? member(*component_, "class") : component_;
        } else if (component_ && field.starts_with(componentClass_ + ".")) {
            // With the class "Holder", the field "Holder.Number" loses its first seven characters,
            // and "Number" is looked up in the component.
            at = member(*component_, field.substr(componentClass_.size() + 1));
            if (!at) at = component_;
        } else if (entry_) {
            // "camera.far" is looked up as "camera" and then as "far" inside it; without a "far",
            // the place stays that of "camera". A name without a dot is taken whole, because
            // substr cuts npos down to the length.
            const size_t dot = field.find('.');
            at = member(*entry_, field.substr(0, dot));
            if (at && dot != std::string::npos)
                if (const json* inner = member(*at, field.substr(dot + 1))) at = inner;
            if (!at) at = entry_;
        } else if (const json* value = member(reading_->document, field)) {
            at = value;
        }
        return place(at ? *at : reading_->document);
    }

    // Puts a refusal together and throws it. For object "A" and field "camera.far" the text is the
    // file, a colon and the place, then: object "A": camera.far: and the reason. Without `at` the
    // place is worked out from what is being read now. The second pass has to give `at`, because
    // entry_ then still points to an object left over from the first.
    [[noreturn]] void fail(const std::string& object, const std::string& field, const std::string& reason,
                           std::optional<JsonPlace> at = std::nullopt) const {
        std::string subject;
        if (!object.empty()) subject += ": object \"" + object + "\"";
        if (!field.empty()) subject += ": " + field;
        throw Fault{file_ + ":" + toString(at ? *at : placeOf(field)) + subject + ": " + reason, subject};
    }

    // The path as meant when one name of it is misspelt: each missing name replaced by the nearest
    // of the objects there, "" when that does not lead anywhere either.
    std::string nearestPath(const std::string& path) const {
        // Walks down from the root one name at a time. The search goes on from the corrected
        // object, so "Car/Whel" can become "Car/Wheel", and a path with two misspelt names can be
        // put right as well.
        const Node* node = &scene_->root;
        std::string meant;
        for (size_t start = 0; start <= path.size();) {
            const size_t end = std::min(path.find('/', start), path.size());
            std::string part = path.substr(start, end - start);
            std::vector<std::string> names;
            const Node* next = nullptr;
            for (const auto& child : node->children()) {
                names.emplace_back(child->name());
                // An exact match is preferred; the nearest name is asked for when there is none.
                if (child->name() == part) next = child.get();
            }
            if (!next) {
                // An empty answer means that no name here is near enough. next then stays null and
                // the whole suggestion is given up, since half a path would help nobody.
                part = nearestName(part, names);
                for (const auto& child : node->children())
                    if (!part.empty() && child->name() == part) next = child.get();
            }
            if (!next) return "";
            meant += (meant.empty() ? "" : "/") + part;
            node = next;
            start = end + 1;
        }
        return meant;
    }
    std::string pathSuggestion(const std::string& path) const {
        // Starts with a space and ends with the bracket, so that it can be added to a message as
        // it is; with nothing to suggest it adds nothing.
        const std::string meant = nearestPath(path);
        return meant.empty() || meant == path ? "" : " (did you mean \"" + meant + "\"?)";
    }

    // A fault that the reader met, named as the builder's own refusals are: by the path of the object
    // it lies in, as far as the file names it, and by the field.
    [[noreturn]] void failAt(const json& document, const JsonFault& fault) const {
        // `where` lists keys and positions in turn. For "objects", "0", "children", "2",
        // "position" the loop takes entry 0, say "A", goes down into its children, takes entry 2,
        // say "B", and meets "position", which is no list of objects: the fault is told for object
        // "A/B", field "position".
        const std::vector<std::string>& where = fault.where;
        const JsonPlace at = fault.place;
        if (where.empty()) fail("", "", fault.reason, at);
        const json* list = where[0] == "objects" ? member(document, "objects") : nullptr;
        // Outside the list of objects, or at the list as a whole, the key at the top is all the
        // name there is.
        if (!list || where.size() == 1) fail("", where[0], fault.reason, at);
        std::string path, listKey = "objects";
        int depth = 0;
        for (size_t i = 1;; i += 2) {  // where[i] indexes a list of objects
            // Same object, field and wording as in buildChildren, so that the builder's own
            // refusal of this level counts as a repeat and is dropped.
            if (++depth > kObjectNestingLimit) fail(path, "children", kTooManyObjectLevels, at);
            const json* entry = element(*list, where[i]);
            const json* name = entry ? member(*entry, "name") : nullptr;
            // An entry without a usable name cannot be part of a path, so the fault is told for
            // the object above it and the list that the entry stands in.
            if (!name || !name->is_string()) fail(path, listKey, fault.reason, at);
            path += (path.empty() ? "" : "/") + name->get<std::string>();
            // The fault concerns the object as a whole, so no field is named. This test also has
            // to come before where[i + 1] is read.
            if (i + 1 == where.size()) fail(path, "", fault.reason, at);
            listKey = where[i + 1];
            list = member(*entry, listKey);
            // Going further down takes a "children" key that exists and has a position after it.
            // Anything else ends here as a field of this object, so each way through the loop
            // either fails or moves on by two.
            if (listKey != "children" || !list || i + 2 == where.size())
                fail(path, fieldAt(*entry, where, i + 1), fault.reason, at);
        }
    }

    // The builder's own name for the field at where[at] of an object: "position", "camera.far",
    // "class", "Holder.Number".
    static std::string fieldAt(const json& entry, const std::vector<std::string>& where, size_t at) {
        // For "components", "1", "Number" the class of entry 1 is looked up, and with "Holder" the
        // result is "Holder.Number", just as setField labels it. A position inside a plain array
        // is left out: a bad second number of "position" is still called "position", as vector()
        // calls it.
        const std::string& key = where[at];
        const json* value = member(entry, key);
        if (!value || at + 1 == where.size()) return key;
        if (value->is_object()) return key + "." + where[at + 1];
        if (key != "components" || at + 2 == where.size()) return key;
        const std::string& field = where[at + 2];
        if (field == "class") return field;
        const json* component = element(*value, where[at + 1]);
        const json* className = component ? member(*component, "class") : nullptr;
        return className && className->is_string() ? className->get<std::string>() + "." + field : key;
    }

    // `depth`: how deep the listed objects lie, 1 for those at the top of the scene.
    void buildChildren(Node& parent, const json& list, const std::string& parentPath, int depth) {
        // An empty list is let through at one level past the limit, since it adds no object there.
        if (depth > kObjectNestingLimit && !list.empty()) fail(parentPath, "children", kTooManyObjectLevels);
        // Names need to differ among siblings only; the same name may return under another parent,
        // because objects are told apart by their paths.
        std::set<std::string> names;
        for (const json& entry : list) {
            // Set anew for each item, because building the one before may have gone through its
            // children and left entry_ on one of them.
            entry_ = &entry;
            component_ = nullptr;
            std::string name, path;
            attempt([&] {
                if (!entry.is_object()) fail(parentPath, "children", "each object must be a JSON object");
                const auto nameIt = entry.find("name");
                // The tests go from left to right: the type is known to be a string before the
                // text is taken out.
                if (nameIt == entry.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
                    fail(parentPath, "name", "every object needs a non-empty name");
                const std::string own = nameIt->get<std::string>();
                const std::string named = parentPath.empty() ? own : parentPath + "/" + own;
                if (own.find('/') != std::string::npos) fail(named, "name", "a name cannot hold \"/\"");
                // The second object of the same name is refused and not built, as a path could not
                // tell the two apart.
                if (!names.insert(own).second) fail(named, "name", "another object here has the same name");
                // Set after the last check, so a failure above leaves `path` empty, which is the
                // sign below to pass over the entry and what is inside it.
                name = own;
                path = named;
            });
            if (path.empty()) continue;  // an object without a name of its own cannot be built
            auto node = std::make_unique<Node>(name, &parent, scene_);
            // The reference stays good after the move, and while the parent's list of children
            // grows, since the list holds pointers and the node itself stays where it is on the
            // heap. The pending items rely on the same thing.
            Node& built = *node;
            parent.addChild(std::move(node));
            buildObject(built, entry, path, depth);
        }
    }

    void buildObject(Node& node, const json& entry, const std::string& path, int depth) {
        for (const auto& item : entry.items())
            if (const std::string& key = item.key(); !kObjectKeys.contains(key))
                attempt([&] { fail(path, key, "unknown key" + didYouMean(key, listed(kObjectKeys))); });
        // The parts come before the children because setInitiallyOn reads whether the parent is
        // active: a child built first would take over a state that was not settled yet.
        attempt([&] { buildParts(node, entry, path); });
        // The contains() test is needed here and in the functions below: on a const json, [] with
        // a missing key is undefined and does not give null.
        if (entry.contains("components")) attempt([&] { buildComponents(node, entry["components"], path); });
        entry_ = &entry;
        component_ = nullptr;
        if (entry.contains("children")) {
            if (!entry["children"].is_array())
                attempt([&] { fail(path, "children", "must be an array"); });
            else
                buildChildren(node, entry["children"], path, depth + 1);
        }
    }

    // An object's own keys: everything but its components and children.
    void buildParts(Node& node, const json& entry, const std::string& path) {
        // An object that is on inside one that is off starts inactive: active is worked out from
        // its own "on" and the parent's finished state.
        node.setInitiallyOn(boolean(entry, "on", true, path));
        if (entry.contains("tag")) node.setTag(text(entry["tag"], path, "tag"));
        if (entry.contains("position")) node.setLocalPosition(vector(entry["position"], path, "position"));
        if (entry.contains("rotation"))
            node.setLocalRotation(Mat3::fromEuler(vector(entry["rotation"], path, "rotation")));
        // The order of these lines matters further on: a gauge asks for the label, and a car asks
        // for the body. The label's text is a temporary that lives to the end of the statement, by
        // which time setText has copied it.
        if (entry.contains("label")) node.addLabel().setText({text(entry["label"], path, "label")});
        if (entry.contains("input")) node.addInput().setText(text(entry["input"], path, "input"));
        if (entry.contains("image")) node.addImage().setPicture(picture(entry["image"], path));
        if (entry.contains("camera")) buildCamera(node, entry["camera"], path);
        if (entry.contains("trigger")) node.setTrigger(box(entry["trigger"], path, "trigger"));
        if (entry.contains("body")) node.setBody(box(entry["body"], path, "body"));
        if (entry.contains("button")) buildButton(node, entry["button"], path);
        buildScreenParts(node, entry, path);
        buildPhysics(node, entry, path);
        // Objects come through here parent before child and siblings in file order, so adding to
        // the end gives the scene order that these lists promise.
        if (node.triggerSize()) scene_->triggers.push_back(&node);
        if (node.bodySize()) scene_->bodies.push_back(&node);
        if (node.solid()) scene_->solids.push_back(&node);
        if (node.motion()) scene_->movers.push_back(&node);
        if (!node.course().empty()) scene_->courses.push_back(&node);
    }

    void buildCamera(Node& node, const json& value, const std::string& path) {
        if (!value.is_object()) fail(path, "camera", "must be an object");
        for (const auto& [key, v] : value.items())
            if (!kCameraKeys.contains(key))
                fail(path, "camera." + key, "unknown key" + didYouMean(key, listed(kCameraKeys)));
        // Keys that are left out keep the values of CameraPart: depth 0, far 1000 and an aspect of
        // 16 to 9.
        CameraPart& camera = node.addCamera();
        camera.main = boolean(value, "main", false, path);
        if (value.contains("depth")) camera.setDepth(number(value["depth"], path, "camera.depth"));
        if (value.contains("far")) camera.setFarClip(number(value["far"], path, "camera.far"));
        if (value.contains("aspect")) camera.setAspect(number(value["aspect"], path, "camera.aspect"));
        scene_->cameras.push_back(&node);
    }

    Vec3 box(const json& value, const std::string& path, const std::string& key) {
        if (!value.is_object()) fail(path, key, "must be an object with \"size\"");
        for (const auto& [k, v] : value.items())
            if (!kBoxKeys.contains(k))
                fail(path, key + "." + k, "unknown key" + didYouMean(k, listed(kBoxKeys)));
        // The size is that of the whole box, side to side; Node::box halves it. A size of 2, 1, 4
        // reaches 1, 0.5 and 2 from the centre.
        return boxSize(value, path, key);
    }

    // The required "size" of a box: every side above 0.
    Vec3 boxSize(const json& value, const std::string& path, const std::string& key) {
        if (!value.contains("size")) fail(path, key + ".size", "missing");
        const Vec3 size = vector(value["size"], path, key + ".size");
        // Tested after the conversion to float, so a side such as 1e-50, which becomes 0, is
        // refused too.
        if (size.x <= 0 || size.y <= 0 || size.z <= 0)
            fail(path, key + ".size", "every side must be above 0");
        return size;
    }

    // The physics extension (docs/scene-format.md): geometry, a car, a mover, a course.
    void buildPhysics(Node& node, const json& entry, const std::string& path) {
        if (entry.contains("solid") && entry.contains("visual"))
            fail(path, "visual", "an object is drawn as a solid or as a visual, not both");
        // The order is needed: buildCar refuses an object that already has a solid, and the motion
        // is refused on an object that already has a car.
        if (entry.contains("solid")) node.setSolid(colouredBox(entry["solid"], path, "solid"));
        if (entry.contains("visual")) node.setVisual(colouredBox(entry["visual"], path, "visual"));
        if (entry.contains("car")) buildCar(node, entry, path);
        if (entry.contains("motion")) {
            if (node.car()) fail(path, "motion", "a car moves by its own physics");
            node.setMotion(motion(entry["motion"], path));
        }
        if (entry.contains("course")) node.setCourse(course(entry["course"], path));
        if (entry.contains("places")) {
            // Placing what holds the placer would carry the placer along with it.
            const json& value = entry["places"];
            // The check for what holds the placer has to wait for the target, so it runs in the
            // second pass. The lambda keeps references to the node and to the JSON value; both
            // outlive that pass.
            paths_.push_back({&node, text(value, path, "places"), "places",
                              [this, &node, &value](Node& target) {
                                  // Starts at the object itself and goes up to the root, so the
                                  // placer "A/B" can name neither "A/B" nor "A".
                                  for (const Node* n = &node; n; n = n->parent())
                                      if (n == &target)
                                          fail(node.path(), "places",
                                               "an object cannot place itself or what holds it",
                                               place(value));
                                  node.setPlaces(&target);
                                  scene_->placers.push_back(&node);
                              },
                              &value});
        }
    }

    Vec3 colour(const json& value, const std::string& path, const std::string& key) {
        const Vec3 out = vector(value, path, key);
        // Both ends are allowed: 0, 0.5, 1 is a colour, while 0, 0.5, 1.1 is refused.
        for (float c : {out.x, out.y, out.z})
            if (c < 0 || c > 1) fail(path, key, "every part must be from 0 to 1");
        return out;
    }

    ColouredBox colouredBox(const json& value, const std::string& path, const std::string& key) {
        if (!value.is_object()) fail(path, key, "must be an object with \"size\"");
        for (const auto& [k, v] : value.items())
            if (!kColouredBoxKeys.contains(k))
                fail(path, key + "." + k, "unknown key" + didYouMean(k, listed(kColouredBoxKeys)));
        // Just "size" is required; a colour, surface or model that is not given stays as
        // ColouredBox sets it.
        ColouredBox out;
        out.size = boxSize(value, path, key);
        if (value.contains("color")) out.colour = colour(value["color"], path, key + ".color");
        if (value.contains("surface")) out.surface = surface(value["surface"], path, key + ".surface");
        if (value.contains("model")) {
            out.model = text(value["model"], path, key + ".model");
            if (!isContentFile(out.model)) fail(path, key + ".model", kNotContentFile);
        }
        return out;
    }

    void buildCar(Node& node, const json& entry, const std::string& path) {
        const json& value = entry["car"];
        if (!value.is_object()) fail(path, "car", "must be an object");
        // Relies on buildParts having set the body before it came to the physics.
        if (!node.bodySize()) fail(path, "car", "a car needs a body on the same object");
        if (node.solid()) fail(path, "solid", "a car's body is its collider");
        CarBuild build;
        for (const auto& item : value.items()) {
            const std::string& k = item.key();  // a named reference: a lambda may not capture a binding
            const json& v = item.value();
            const auto* key = std::ranges::find_if(kCarKeys, [&](const CarKey& c) { return k == c.key; });
            if (key == std::end(kCarKeys)) {
                std::vector<std::string> known;
                for (const CarKey& c : kCarKeys) known.emplace_back(c.key);
                fail(path, "car." + k, "unknown key" + didYouMean(k, known));
            }
            const float n = number(v, path, "car." + k);
            if (n <= 0) fail(path, "car." + k, "must be above 0");
            // Writes the one field that the row of the table points to; fields without a key in
            // the file keep the value from CarBuild.
            build.*(key->field) = n;
        }
        // Tested after the loop, on the finished build, so the order of the keys does not matter
        // and the values that CarBuild brings along are tested as well.
        if (build.maxSteer >= 90) fail(path, "car.maxSteer", "must be below 90");
        const Vec3 size = *node.bodySize();
        // The wheel's diameter must be smaller than both the body's height (y) and its length (z);
        // the width does not count. For a body of 2, 1, 4 the smaller is 1, so a radius of 0.5 is
        // refused and 0.4 passes.
        if (build.wheelRadius * 2 >= std::min(size.y, size.z))
            fail(path, "car.wheelRadius", "must be below half the body's height and half its length");
        node.setCar(build);
    }

    Motion motion(const json& value, const std::string& path) {
        if (!value.is_object()) fail(path, "motion", "must be an object");
        for (const auto& [k, v] : value.items())
            if (!kMotionKeys.contains(k))
                fail(path, "motion." + k, "unknown key" + didYouMean(k, listed(kMotionKeys)));
        Motion out;
        if (value.contains("velocity")) out.velocity = vector(value["velocity"], path, "motion.velocity");
        if (value.contains("spin")) out.spin = vector(value["spin"], path, "motion.spin");
        if (value.contains("after")) out.after = number(value["after"], path, "motion.after");
        if (out.after < 0) fail(path, "motion.after", "must be 0 or more");
        return out;
    }

    std::vector<Vec3> course(const json& value, const std::string& path) {
        // An empty course is refused because buildParts takes an empty list of points to mean that
        // the object has no course. One point is enough.
        if (!value.is_array() || value.empty()) fail(path, "course", "must be an array of [x, y, z] points");
        std::vector<Vec3> points;
        for (const json& point : value) points.push_back(vector(point, path, "course"));
        return points;
    }

    // What the engine's screens need: a screen, a cycle, the developer overlay, a message.
    void buildScreenParts(Node& node, const json& entry, const std::string& path) {
        node.setDebug(boolean(entry, "debug", false, path));
        node.setMessage(boolean(entry, "message", false, path));
        if (node.isMessage()) scene_->messages.push_back(&node);
        node.setChime(boolean(entry, "chime", false, path));
        if (node.chimes()) scene_->chimes.push_back(&node);
        node.setMuted(boolean(entry, "muted", false, path));
        if (const json* swatch = member(entry, "swatch")) node.setSwatch(colour(*swatch, path, "swatch"));
        if (const json* gauge = member(entry, "gauge")) {
            const std::string kind = text(*gauge, path, "gauge");
            // Checked before the choice below, which would take any text other than "speed" for a
            // load.
            if (kind != "speed" && kind != "load") fail(path, "gauge", "must be \"speed\" or \"load\"");
            if (!node.labelPart()) fail(path, "gauge", "a gauge needs a label on the same object");
            node.setGauge(kind == "speed" ? Gauge::speed : Gauge::load);
            scene_->gauges.push_back(&node);
        }
        if (const json* screen = member(entry, "screen")) {
            if (!screen->is_object()) fail(path, "screen", "must be an object");
            for (const auto& [key, v] : screen->items())
                if (!kScreenKeys.contains(key))
                    fail(path, "screen." + key, "unknown key" + didYouMean(key, listed(kScreenKeys)));
            // The lambdas below keep a reference to this part until the second pass. It lies
            // inside the node, which does not move, and adding the screen again would put a new
            // part in its place.
            ScreenPart& part = node.addScreen();
            scene_->screens.push_back(&node);
            if (const json* up = member(*screen, "up"))
                paths_.push_back({&node, text(*up, path, "screen.up"), "screen.up",
                                  [&part](Node& n) { part.up = &n; }, up});
            if (const json* shows = member(*screen, "shows")) {
                if (!shows->is_array()) fail(path, "screen.shows", "must be an array of paths");
                // Each path is an item of its own, so `shows` ends up in file order and each path
                // that leads nowhere is told separately.
                for (const json& shown : *shows)
                    paths_.push_back({&node, text(shown, path, "screen.shows"), "screen.shows",
                                      [&part](Node& n) { part.shows.push_back(&n); }, &shown});
            }
            if (const json* keeps = member(*screen, "keeps")) {
                if (!keeps->is_array()) fail(path, "screen.keeps", "must be an array of paths");
                for (const json& kept : *keeps)
                    paths_.push_back({&node, text(kept, path, "screen.keeps"), "screen.keeps",
                                      [&part](Node& n) { part.keeps.push_back(&n); }, &kept});
            }
            if (const json* rows = member(*screen, "rows")) screenRows(part, *rows, node, path);
        }
        if (const json* cycle = member(entry, "cycle")) {
            if (!cycle->is_object() || !cycle->contains("follows"))
                fail(path, "cycle", "must be an object with \"follows\"");
            for (const auto& [key, v] : cycle->items())
                if (!kCycleKeys.contains(key))
                    fail(path, "cycle." + key, "unknown key" + didYouMean(key, listed(kCycleKeys)));
            CyclePart& part = node.addCycle();
            // "follows" was required above, so a cycle in a scene that loads has an object to
            // follow.
            paths_.push_back({&node, text((*cycle)["follows"], path, "cycle.follows"), "cycle.follows",
                              [&part](Node& n) { part.follows = &n; }, &(*cycle)["follows"]});
        }
    }

    // A screen's table: rows of cells, each cell a path or an array of paths (alternatives).
    void screenRows(ScreenPart& part, const json& rows, Node& node, const std::string& path) {
        const char* shape = "must be an array of rows, each an array of cells (a path or an array of paths)";
        if (!rows.is_array()) fail(path, "screen.rows", shape);
        // The table gets its full shape now, and the second pass fills the cells by row and
        // column. An empty cell array keeps its column, so the cells after it do not shift.
        part.rows.resize(rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!rows[r].is_array()) fail(path, "screen.rows", shape);
            part.rows[r].resize(rows[r].size());
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const json& cell = rows[r][c];
                if (!cell.is_string() && !cell.is_array()) fail(path, "screen.rows", shape);
                const auto add = [&](const json& one) {
                    // r and c are captured by value, because the lambda runs long after the loops
                    // have ended. For one row of "A" and the pair "B", "C", the cell 0, 0 gets A,
                    // and the cell 0, 1 gets B and then C.
                    paths_.push_back({&node, text(one, path, "screen.rows"), "screen.rows",
                                      [&part, r, c](Node& n) { part.rows[r][c].push_back(&n); }, &one});
                };
                if (cell.is_string()) add(cell);
                if (cell.is_array())
                    for (const json& one : cell) add(one);
            }
        }
    }

    void buildButton(Node& node, const json& value, const std::string& path) {
        if (!value.is_array()) fail(path, "button", "must be an array of \"PATH:CLASS.ACTION\" texts");
        // Added for an empty array too: such an object is a button with no action from the file,
        // and handlers can still add theirs.
        node.addButton();
        for (const json& binding : value)
            bindings_.push_back({&node, text(binding, path, "button"), path, &binding});
    }

    void buildComponents(Node& node, const json& list, const std::string& path) {
        if (!list.is_array()) fail(path, "components", "must be an array");
        // Slots are not moved once made: references and bindings point into them.
        node.components().reserve(list.size());
        for (const json& entry : list) {
            // Together with the cleared class name this keeps placeOf from matching a field
            // against the class of the component before.
            component_ = &entry;
            componentClass_.clear();
            attempt([&] { buildComponent(node, entry, path); });
        }
        component_ = nullptr;
    }

    void buildComponent(Node& node, const json& entry, const std::string& path) {
        if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string())
            fail(path, "components", "each component needs a \"class\"");
        const std::string className = entry["class"].get<std::string>();
        const ClassInfo* info = registry_.find(className);
        if (!info)
            fail(path, "class",
                 "unknown class \"" + className + "\"" + didYouMean(className, registry_.names()));
        // Set once the class is known to exist. Until then the refusals name "class" or
        // "components", which placeOf finds without it.
        componentClass_ = className;
        // Stays within the room reserved by buildComponents, so the slots made earlier keep their
        // addresses.
        ComponentSlot& slot = node.components().emplace_back();
        slot.info = info;
        slot.node = &node;
        slot.component = info->make();
        // The component is attached to its object before any field from the file is set on it.
        slot.component->attach({services_, &node, info->name});
        for (const FieldInfo& field : info->fields)
            if (field.nameHandle) field.nameHandle(*slot.component);
        // Each field is an attempt of its own, so one bad value does not hide the others in the
        // same component.
        for (const auto& item : entry.items())
            if (item.key() != "class") attempt([&] { setField(slot, item.key(), item.value()); });
    }

    void setField(ComponentSlot& slot, const std::string& key, const json& value) {
        const FieldInfo* field = slot.info->field(key);
        const std::string path = slot.node->path();
        const std::string label = slot.info->name + "." + key;
        if (!field) {
            std::vector<std::string> known;
            for (const FieldInfo& f : slot.info->fields) known.push_back(f.name);
            fail(path, label, "unknown field" + didYouMean(key, known));
        }
        switch (field->kind) {
            case FieldKind::Number:
                // Goes through float on the way to double, so the component gets float precision:
                // 0.1 arrives as about 0.100000001.
                field->set(*slot.component, static_cast<double>(number(value, path, label)));
                break;
            case FieldKind::Integer:
                if (!isInt(value)) fail(path, label, "must be a whole number");
                // A double holds each int exactly, so nothing is lost here after the check by
                // isInt.
                field->set(*slot.component, value.get<double>());
                break;
            case FieldKind::Bool:
                if (!value.is_boolean()) fail(path, label, "must be true or false");
                field->set(*slot.component, value.get<bool>());
                break;
            case FieldKind::Text:
                field->set(*slot.component, text(value, path, label));
                break;
            case FieldKind::Vector:
                field->set(*slot.component, vector(value, path, label));
                break;
            default:
                // The remaining kinds name an object. Null leaves the field as the component was
                // made with it, and nothing is noted for the second pass.
                if (value.is_null()) break;  // explicitly unassigned
                references_.push_back({&slot, field, text(value, path, label), path, &value});
        }
    }

    void resolvePath(const PendingPath& pending) {
        Node* target = scene_->find(pending.path);
        if (!target)
            fail(pending.object->path(), pending.field,
                 "the path \"" + pending.path + "\" leads nowhere" + pathSuggestion(pending.path),
                 place(*pending.value));
        // The setter may refuse the target itself, as the one for "places" does; that Fault is
        // caught by the same attempt.
        pending.set(*target);
    }

    void resolve(const PendingReference& ref) {
        const std::string label = ref.slot->info->name + "." + ref.field->name;
        Node* target = scene_->find(ref.path);
        const JsonPlace at = place(*ref.value);
        if (!target)
            fail(ref.where, label, "the path \"" + ref.path + "\" leads nowhere" + pathSuggestion(ref.path),
                 at);
        try {
            // The setter throws std::invalid_argument for an object it cannot take. It is turned
            // into a Fault with the place in the file, since attempt() catches nothing else.
            ref.field->set(*ref.slot->component, static_cast<ObjectPort*>(target));
        } catch (const std::invalid_argument& e) {
            fail(ref.where, label, "\"" + ref.path + "\": " + e.what(), at);
        }
    }

    void bind(const PendingBinding& pending) {
        const std::string& b = pending.binding;
        const JsonPlace at = place(*pending.value);
        // "Menu/Play:screen.show" has its colon at 9 and its dot at 16, which gives the path
        // "Menu/Play", the class "screen" and the action "show". Searching from the end lets an
        // object's name hold colons and dots; a last dot that lies before the colon belongs to the
        // path, so the text is refused.
        const size_t colon = b.rfind(':');
        const size_t dot = b.rfind('.');
        if (colon == std::string::npos || dot == std::string::npos || dot < colon)
            fail(pending.where, "button", "\"" + b + "\" is not PATH:CLASS.ACTION", at);
        const std::string path = b.substr(0, colon), className = b.substr(colon + 1, dot - colon - 1),
                          actionName = b.substr(dot + 1);
        Node* target = scene_->find(path);
        if (!target)
            fail(pending.where, "button", "the path \"" + path + "\" leads nowhere" + pathSuggestion(path),
                 at);
        // These two words are taken before the components are searched, so a component class with
        // either name could not be bound to a button.
        if (className == "screen" || className == "cycle")
            return bindEngine(pending, *target, className, actionName);
        ComponentSlot* slot = target->componentOfClass(className);
        if (!slot) {
            std::vector<std::string> classes;
            for (const ComponentSlot& s : target->components()) classes.push_back(s.info->name);
            fail(pending.where, "button",
                 "\"" + path + "\" has no component " + className + didYouMean(className, classes), at);
        }
        const ActionInfo* action = slot->info->action(actionName);
        if (!action) {
            std::vector<std::string> actions;
            for (const ActionInfo& a : slot->info->actions) actions.push_back(a.name);
            fail(pending.where, "button",
                 className + " has no action \"" + actionName + "\"" + didYouMean(actionName, actions), at);
        }
        // The bindings are resolved in the order they were noted, so a button's actions stay in
        // the order of the file. The slot is kept by address, like those of the references.
        pending.button->buttonPart()->actions.push_back({slot, action});
    }

    // The engine's own actions: `screen.show` on a screen, `cycle.next` and `cycle.previous` on a cycle.
    void bindEngine(const PendingBinding& pending, Node& target, const std::string& className,
                    const std::string& actionName) {
        const std::string path = target.path();
        // Starts with EngineAction::none, which stays when no action name below matches and so
        // leads to the refusal at the end.
        BoundAction bound;
        bound.target = &target;
        if (className == "screen") {
            if (!target.screen())
                fail(pending.where, "button", "\"" + path + "\" is not a screen", place(*pending.value));
            if (actionName == "show") bound.engine = EngineAction::show;
        } else {
            if (!target.cycle())
                fail(pending.where, "button", "\"" + path + "\" is not a cycle", place(*pending.value));
            if (actionName == "next") bound.engine = EngineAction::next;
            if (actionName == "previous") bound.engine = EngineAction::previous;
        }
        if (bound.engine == EngineAction::none)
            fail(pending.where, "button", className + " has no action \"" + actionName + "\"",
                 place(*pending.value));
        pending.button->buttonPart()->actions.push_back(bound);
    }

    // A whole number that an int holds: a larger one would not survive the conversion.
    static bool isInt(const json& value) {
        // The library keeps whole numbers of 0 and more as unsigned, and these are tested as such:
        // a value above the signed 64-bit range would not survive a reading as int64. 2147483647
        // passes and 2147483648 does not.
        if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
        // A number written as 2.0 is a floating-point value to the library and is refused, though
        // it is whole.
        if (!value.is_number_integer()) return false;
        const auto whole = value.get<std::int64_t>();
        return whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max();
    }
    bool boolean(const json& object, const char* key, bool fallback, const std::string& path) {
        // The fallback is for a key that is left out; a null counts as given and is refused.
        if (!object.contains(key)) return fallback;
        if (!object[key].is_boolean()) fail(path, key, "must be true or false");
        return object[key].get<bool>();
    }
    std::string text(const json& value, const std::string& path, const std::string& key) {
        if (!value.is_string()) fail(path, key, "must be a text");
        return value.get<std::string>();
    }
    Surface surface(const json& value, const std::string& path, const std::string& key) {
        const std::string name = text(value, path, key);
        // The place in the table is the enum value, so "road" at place 1 becomes the Surface with
        // value 1. The two lists must change together.
        for (size_t i = 0; i < kSurfaceNames.size(); ++i)
            if (name == kSurfaceNames[i]) return static_cast<Surface>(i);
        fail(path, key, "must be one of plain, road, ground, water, concrete, building");
    }
    std::string picture(const json& value, const std::string& path) {
        std::string file = text(value, path, "image");
        if (!isContentFile(file)) fail(path, "image", kNotContentFile);
        return file;
    }
    float number(const json& value, const std::string& path, const std::string& key) {
        if (!value.is_number()) fail(path, key, "must be a number");
        return toFloat(value, path, key);
    }
    Vec3 vector(const json& value, const std::string& path, const std::string& key) {
        if (!value.is_array() || value.size() != 3 ||
            !std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); }))
            fail(path, key, "must be an array of three numbers");
        return {toFloat(value[0], path, key), toFloat(value[1], path, key), toFloat(value[2], path, key)};
    }
    // A number too small for a float reads as 0 or its nearest; one too large has no float at all.
    float toFloat(const json& number, const std::string& path, const std::string& key) {
        const double value = number.get<double>();
        // Checked before the cast, since casting a double that lies outside the range of float is
        // undefined. 1e39 is refused here.
        if (!fitsFloat(value)) fail(path, key, kBeyondFloat);
        return static_cast<float>(value);
    }

    std::string file_;
    const Registry& registry_;
    const Services* services_;
    // Not owned: build() holds the scene, and this pointer is for the functions it calls.
    Scene* scene_ = nullptr;
    std::vector<PendingReference> references_;
    std::vector<PendingBinding> bindings_;
    const JsonReading* reading_ = nullptr;
    const json* entry_ = nullptr;      // the object being read
    const json* component_ = nullptr;  // the component being read, if any
    std::string componentClass_;       // its class, once known
    std::vector<std::string> faults_;
    std::set<std::string> skipped_;  // the subjects of the reader's faults
    std::vector<PendingPath> paths_;
};

}  // namespace

namespace {

// A scene file is a regular file or a link to one; a folder, a pipe, a dangling link or a loop of
// links is not, and asking never throws.
bool isSceneFile(const std::filesystem::path& file) {
    std::error_code error;
    // With the error code, a failed question counts as no: the result is false and the reason is
    // dropped.
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace

std::optional<std::filesystem::path> SceneLibrary::find(std::string_view name) const {
    // A name is one plain file name without its ending. A slash or a leading dot is turned away,
    // so "../a" does not lead out of the folders.
    if (name.empty() || name.find('/') != std::string_view::npos || name.starts_with('.'))
        return std::nullopt;
    // The folders are asked in order and the first that has the file wins, so a scene in an
    // earlier folder hides one of the same name in a later folder. ".json" is added to the end and
    // replaces nothing: "a.b" looks for "a.b.json".
    for (const auto& folder : folders_) {
        auto file = folder / (std::string(name) + ".json");
        if (isSceneFile(file)) return file;
    }
    return std::nullopt;
}

std::vector<SceneEntry> SceneLibrary::entries() const {
    std::vector<SceneEntry> entries;
    for (const auto& folder : folders_) {
        std::error_code error;
        // A folder that is missing or cannot be read sets the error and adds nothing, and the
        // other folders are still listed. If the walk fails halfway, the entries found so far
        // stay.
        std::filesystem::directory_iterator it(folder, error), end;
        for (; !error && it != end; it.increment(error))
            if (it->path().extension() == ".json")
                entries.push_back({it->path().stem().string(), it->path()});
    }
    // The sort has to be stable: entries of the same name from different folders stay in the order
    // of the folders, which is the order in which find() asks them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SceneEntry& a, const SceneEntry& b) { return a.name < b.name; });
    return entries;
}

std::vector<std::string> SceneLibrary::names() const {
    // The set merges scenes that several folders hold under one name and leaves the names sorted.
    // Entries that are no regular file, such as a folder called "a.json", drop out here, though
    // entries() lists them.
    std::set<std::string> names;
    for (const SceneEntry& entry : entries())
        if (isSceneFile(entry.file)) names.insert(entry.name);
    return {names.begin(), names.end()};
}

std::unique_ptr<Scene> loadScene(const std::filesystem::path& file, std::string name,
                                 const Registry& registry, const Services* services) {
    ReadProblem problem;
    const auto text = readRegularFile(file, problem);
    // A file that cannot be read ends as the same SceneError as a faulty one, so callers have one
    // exception to handle for both.
    if (!text) throw SceneError(file.string() + ": " + problem.reason);
    return loadSceneText(*text, file.string(), std::move(name), registry, services);
}

std::unique_ptr<Scene> loadSceneText(std::string_view text, const std::string& file, std::string name,
                                     const Registry& registry, const Services* services) {
    // `file` just goes in front of the messages; nothing is opened here. The reading is a
    // temporary that lives until build() has returned, as long as the builder's pointers into the
    // document are used.
    return Builder(file, registry, services).build(readJson(text), std::move(name));
}

}  // namespace carsim
