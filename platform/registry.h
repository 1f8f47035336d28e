#pragma once
// The component registry: every class the game knows, by the name scene files use, with the fields a
// scene file may set and the actions a button may bind. Each class says these once, in a static
// describe(Schema<T>&); families register one class under each member's name with its table row.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/component.h"
#include "platform/handles.h"
#include "platform/vec3.h"

namespace carsim {

// What a field holds, as the scene file gives it: a plain value, or a reference given as a path.
enum class FieldKind { Number, Integer, Bool, Text, Vector, Reference };

// One entry per kind of reference a field may hold: which part of the referenced object it takes,
// and what the object lacks when it has no such part. A type without an entry is no reference.
template <class H>
struct HandleTraits;
template <>
struct HandleTraits<SceneObject> {
    static constexpr const char* part = "object";
    static ObjectPort* of(ObjectPort& object) { return &object; }
};
template <>
struct HandleTraits<TextLabel> {
    static constexpr const char* part = "label";
    static LabelPort* of(ObjectPort& object) { return object.label(); }
};
template <>
struct HandleTraits<SceneCamera> {
    static constexpr const char* part = "camera";
    static CameraPort* of(ObjectPort& object) { return object.camera(); }
};
template <>
struct HandleTraits<SceneButton> {
    static constexpr const char* part = "button";
    static ButtonPort* of(ObjectPort& object) { return object.button(); }
};
template <>
struct HandleTraits<TextInput> {
    static constexpr const char* part = "text input";
    static InputPort* of(ObjectPort& object) { return object.input(); }
};
template <>
struct HandleTraits<SceneImage> {
    static constexpr const char* part = "image";
    static ImagePort* of(ObjectPort& object) { return object.image(); }
};
template <class C>
struct HandleTraits<ComponentRef<C>> {
    static constexpr const char* part = "referenced component";
    static C* of(ObjectPort& object) {
        return static_cast<C*>(
            object.findComponent([](Component& c) { return dynamic_cast<C*>(&c) != nullptr; }));
    }
};

template <class M>
concept Reference = requires {
    HandleTraits<M>::part;
};

// A value from a scene file, already checked against the field's kind. References arrive as the
// object the path leads to.
using FieldValue = std::variant<double, bool, std::string, Vec3, ObjectPort*>;

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // Sets the field; throws std::invalid_argument with a reason when the value does not fit (an
    // object without a label for a label field, say).
    std::function<void(Component&, const FieldValue&)> set;
    // Gives a handle field its name for failure reports; empty for plain values.
    std::function<void(Component&)> nameHandle;
    // The value a plain field holds (a fresh component's is the default a scene file may leave out);
    // empty for references.
    std::function<FieldValue(Component&)> get;
    const char* part = nullptr;  // a reference's: what the object it names must carry
};

struct ActionInfo {
    std::string name;
    std::function<void(Component&)> run;
};

struct ClassInfo {
    std::string name;
    std::string folder;  // the subsystem that registers it, when registered through addFolder
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<ActionInfo> actions;

    const FieldInfo* field(std::string_view fieldName) const;
    const ActionInfo* action(std::string_view actionName) const;
};

template <class T>
class Schema {
public:
    explicit Schema(ClassInfo& info) : info_(info) {}

    template <class M>
    void field(std::string name, M T::*member) {
        field(std::move(name), [member](T& component) -> M& { return component.*member; });
    }

    // A field reached through `get` (T& → the field): for fields kept in an array whose names come
    // from a table.
    template <class Get>
    requires std::is_invocable_v<Get, T&>
    void field(std::string name, Get get) {
        using M = std::remove_reference_t<std::invoke_result_t<Get, T&>>;
        FieldInfo f{std::move(name), kindOf<M>(), nullptr, nullptr, nullptr, nullptr};
        f.set = [get](Component& c, const FieldValue& v) { assignField(get(static_cast<T&>(c)), v); };
        if constexpr (Reference<M>) {
            f.nameHandle = [get, fieldName = f.name](Component& c) {
                get(static_cast<T&>(c)).setFieldName(fieldName);
            };
            f.part = HandleTraits<M>::part;
        } else {
            f.get = [get](Component& c) { return valueOf(get(static_cast<T&>(c))); };
        }
        info_.fields.push_back(std::move(f));
    }

    void action(std::string name, void (T::*method)()) {
        action(std::move(name), [method](T& component) { (component.*method)(); });
    }

    // An action run by `run` (given the component): for actions that differ only by a table row.
    template <class Run>
    requires std::is_invocable_v<Run, T&>
    void action(std::string name, Run run) {
        info_.actions.push_back({std::move(name), [run](Component& c) { run(static_cast<T&>(c)); }});
    }

private:
    template <class M>
    static constexpr FieldKind kindOf() {
        if constexpr (Reference<M>)
            return FieldKind::Reference;
        else if constexpr (std::is_same_v<M, bool>)
            return FieldKind::Bool;
        else if constexpr (std::is_same_v<M, int>)
            return FieldKind::Integer;
        else if constexpr (std::is_floating_point_v<M>)
            return FieldKind::Number;
        else if constexpr (std::is_same_v<M, std::string>)
            return FieldKind::Text;
        else if constexpr (std::is_same_v<M, Vec3>)
            return FieldKind::Vector;
        else
            static_assert(sizeof(M) == 0, "unsupported field type");
    }

    template <class M>
    static FieldValue valueOf(const M& member) {
        if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>)
            return static_cast<double>(member);
        else
            return member;
    }

    template <class M>
    static void assignField(M& member, const FieldValue& v) {
        if constexpr (Reference<M>) {
            ObjectPort* object = std::get<ObjectPort*>(v);
            auto* part = HandleTraits<M>::of(*object);
            if (!part) throw std::invalid_argument(std::string("the object has no ") + HandleTraits<M>::part);
            if constexpr (requires { member.assign(part, object); })
                member.assign(part, object);  // a handle also knows the object that carries its part
            else
                member.assign(part);
        } else if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
            member = static_cast<M>(std::get<double>(v));
        } else {
            member = std::get<M>(v);
        }
    }

    ClassInfo& info_;
};

class Registry {
public:
    // Registers the class T under `name`.
    template <class T>
    void add(std::string name) {
        insert(describe<T>(std::move(name), [] { return std::make_unique<T>(); }));
    }
    // Registers every member of a family: one class T, one table row per member, registered under
    // the row's `name` and made with its row. A class whose field or action names also differ by
    // member declares them in T::describe(schema, row).
    template <class T, class Rows, class Row = typename Rows::value_type>
    void addFamily(const Rows& rows, std::string_view Row::*name) {
        for (const Row& row : rows) {
            ClassInfo info = describe<T>(std::string(row.*name), [&row] { return std::make_unique<T>(row); });
            if constexpr (requires(Schema<T> & schema) { T::describe(schema, row); }) {
                Schema<T> schema(info);
                T::describe(schema, row);
            }
            insert(std::move(info));
        }
    }

    // Registers what `registerAll` registers as the classes of `folder` (the components reference lists
    // them by folder).
    void addFolder(std::string folder, void (*registerAll)(Registry&)) {
        folder_ = std::move(folder);
        registerAll(*this);
        folder_.clear();
    }

    const ClassInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    template <class T, class Make>
    static ClassInfo describe(std::string name, Make make) {
        ClassInfo info;
        info.name = std::move(name);
        info.make = [make]() -> std::unique_ptr<Component> { return make(); };
        if constexpr (requires(Schema<T> & schema) { T::describe(schema); }) {
            Schema<T> schema(info);
            T::describe(schema);
        }
        return info;
    }
    void insert(ClassInfo info);
    std::map<std::string, ClassInfo, std::less<>> classes_;
    std::string folder_;
};

}  // namespace carsim
