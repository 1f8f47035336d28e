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

enum class FieldKind {
    Number,
    Integer,
    Bool,
    Text,
    Vector,
    Object,
    Label,
    Camera,
    Button,
    Input,
    Image,
    Component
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
};

struct ActionInfo {
    std::string name;
    std::function<void(Component&)> run;
};

struct ClassInfo {
    std::string name;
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
        FieldInfo f{std::move(name), kindOf<M>(), nullptr, nullptr};
        f.set = [get, fieldName = f.name](Component& c, const FieldValue& v) {
            assignField(get(static_cast<T&>(c)), v, fieldName);
        };
        if constexpr (isHandle<M>()) {
            f.nameHandle = [get, fieldName = f.name](Component& c) {
                get(static_cast<T&>(c)).setFieldName(fieldName);
            };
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
    static constexpr bool isHandle() {
        return std::is_base_of_v<Handle<ObjectPort>, M> || std::is_base_of_v<Handle<LabelPort>, M> ||
               std::is_base_of_v<Handle<CameraPort>, M> || std::is_base_of_v<Handle<ButtonPort>, M> ||
               std::is_base_of_v<Handle<InputPort>, M> || std::is_base_of_v<Handle<ImagePort>, M> ||
               isComponentRef<M>::value;
    }
    template <class M>
    struct isComponentRef : std::false_type {};
    template <class C>
    struct isComponentRef<ComponentRef<C>> : std::true_type {};

    template <class M>
    static constexpr FieldKind kindOf() {
        if constexpr (std::is_same_v<M, bool>)
            return FieldKind::Bool;
        else if constexpr (std::is_same_v<M, int>)
            return FieldKind::Integer;
        else if constexpr (std::is_floating_point_v<M>)
            return FieldKind::Number;
        else if constexpr (std::is_same_v<M, std::string>)
            return FieldKind::Text;
        else if constexpr (std::is_same_v<M, Vec3>)
            return FieldKind::Vector;
        else if constexpr (std::is_same_v<M, SceneObject>)
            return FieldKind::Object;
        else if constexpr (std::is_same_v<M, TextLabel>)
            return FieldKind::Label;
        else if constexpr (std::is_same_v<M, SceneCamera>)
            return FieldKind::Camera;
        else if constexpr (std::is_same_v<M, SceneButton>)
            return FieldKind::Button;
        else if constexpr (std::is_same_v<M, TextInput>)
            return FieldKind::Input;
        else if constexpr (std::is_same_v<M, SceneImage>)
            return FieldKind::Image;
        else if constexpr (isComponentRef<M>::value)
            return FieldKind::Component;
        else
            static_assert(sizeof(M) == 0, "unsupported field type");
    }

    template <class M>
    static void assignField(M& member, const FieldValue& v, const std::string& fieldName) {
        if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::string> || std::is_same_v<M, Vec3>) {
            member = std::get<M>(v);
        } else if constexpr (std::is_arithmetic_v<M>) {
            member = static_cast<M>(std::get<double>(v));
        } else {
            ObjectPort* object = std::get<ObjectPort*>(v);
            if constexpr (std::is_same_v<M, SceneObject>)
                member.assign(object);
            else if constexpr (std::is_same_v<M, TextLabel>)
                member.assign(require(object->label(), "label"));
            else if constexpr (std::is_same_v<M, SceneCamera>)
                member.assign(require(object->camera(), "camera"));
            else if constexpr (std::is_same_v<M, SceneButton>)
                member.assign(require(object->button(), "button"));
            else if constexpr (std::is_same_v<M, TextInput>)
                member.assign(require(object->input(), "text input"));
            else if constexpr (std::is_same_v<M, SceneImage>)
                member.assign(require(object->image(), "image"));
            else
                assignComponent(member, object);
            (void)fieldName;
        }
    }

    template <class C>
    static void assignComponent(ComponentRef<C>& member, ObjectPort* object) {
        Component* found =
            object->findComponent([](Component& c) { return dynamic_cast<C*>(&c) != nullptr; });
        member.assign(static_cast<C*>(require(found, "referenced component")));
    }

    template <class P>
    static P* require(P* part, const char* what) {
        if (!part) throw std::invalid_argument(std::string("the object has no ") + what);
        return part;
    }

    ClassInfo& info_;
};

class Registry {
public:
    // Registers T under `name`, made by `make` (for a family member, a lambda that hands in its row).
    template <class T>
    void add(std::string name, std::function<std::unique_ptr<T>()> make) {
        ClassInfo info;
        info.name = name;
        info.make = [make = std::move(make)]() -> std::unique_ptr<Component> { return make(); };
        Schema<T> schema(info);
        T::describe(schema);
        insert(std::move(info));
    }
    template <class T>
    void add(std::string name) {
        add<T>(std::move(name), [] { return std::make_unique<T>(); });
    }
    // A family member whose field or action names also come from its row: T is made with the row, and
    // T::describe(schema, row) declares the member's names.
    template <class T, class Row>
    void addMember(std::string name, const Row& row) {
        ClassInfo info;
        info.name = name;
        info.make = [&row]() -> std::unique_ptr<Component> { return std::make_unique<T>(row); };
        Schema<T> schema(info);
        T::describe(schema, row);
        insert(std::move(info));
    }

    const ClassInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    void insert(ClassInfo info);
    std::map<std::string, ClassInfo, std::less<>> classes_;
};

}  // namespace carsim
