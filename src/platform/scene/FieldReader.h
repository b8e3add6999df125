// Reads one component's fields from a scene or template file, with errors that name file, object and field.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/scene/SceneFileError.h"

namespace Quenbrook::Platform {

class ReferenceTable;

// Read(...) handles an optional field: when absent, `out` keeps its value and Read returns false; when
// present with the wrong type it throws SceneFileError ("<file>: <object path>: <field>: expected a
// number"). Require(...) makes the field mandatory ("...: <field>: missing"). Every field of the component's
// JSON must be read by its reader: leftovers are reported as unknown fields.
//
// Value forms: numbers; true/false; strings; Vector2 [x, y]; Vector3 [x, y, z] (or [x, y], z = 0);
// Color [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"; lists as JSON arrays; enums as strings.
class FieldReader {
  public:
    FieldReader(const nlohmann::ordered_json& fields, std::string file, std::string objectPath,
                ReferenceTable& references);

    bool Has(std::string_view field) const;

    bool Read(std::string_view field, bool& out);
    bool Read(std::string_view field, int& out);
    bool Read(std::string_view field, float& out);
    bool Read(std::string_view field, double& out);
    bool Read(std::string_view field, std::string& out);
    bool Read(std::string_view field, Vector2& out);
    bool Read(std::string_view field, Vector3& out);
    bool Read(std::string_view field, Color& out);
    bool Read(std::string_view field, std::vector<std::string>& out);
    bool Read(std::string_view field, std::vector<float>& out);
    bool Read(std::string_view field, std::vector<int>& out);

    template <class T>
    void Require(std::string_view field, T& out) {
        if (!Has(field)) {
            Fail(field, "missing");
        }
        Read(field, out);
    }

    // An enum written as one of the given names.
    template <class E>
    bool ReadEnum(std::string_view field, E& out,
                  std::initializer_list<std::pair<std::string_view, E>> names) {
        std::string text;
        if (!Read(field, text)) {
            return false;
        }
        std::string choices;
        for (const auto& [name, value] : names) {
            if (name == text) {
                out = value;
                return true;
            }
            choices += (choices.empty() ? "" : ", ") + std::string(name);
        }
        Fail(field, "expected one of " + choices + ", got \"" + text + "\"");
    }

    // An object path (or null): the object there (Ref<GameObject>) or its component of type T (Ref<T>).
    // Resolved once the whole file is built; a path that names no object is an error ("...: <field>: no
    // object \"Canvas/Missing\""), and so is an object without the component. References are kept by id:
    // the target may go before the component that refers to it.
    template <class T>
    void ReadReference(std::string_view field, Ref<T>& out) {
        ReadPaths(field, false, [&out](GameObject* target) {
            T* found = Resolve<T>(*target);
            out = found;
            return found != nullptr;
        });
    }
    template <class T>
    void ReadReferenceList(std::string_view field, std::vector<Ref<T>>& out) {
        out.clear();
        ReadPaths(field, true, [&out](GameObject* target) {
            T* found = Resolve<T>(*target);
            out.emplace_back(found);
            return found != nullptr;
        });
    }

    // The raw JSON value (nullptr when absent) for shapes the typed readers do not cover; it counts as read.
    const nlohmann::ordered_json* Raw(std::string_view field);
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

    const std::string& File() const { return file_; }
    const std::string& ObjectPath() const { return objectPath_; }
    // Throws for the first field nobody read. Called by the loader after the component's reader.
    void CheckAllRead(std::initializer_list<std::string_view> alsoAllowed) const;

  private:
    template <class T>
    static T* Resolve(GameObject& target) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return &target;
        } else {
            return target.GetComponent<T>();
        }
    }
    const nlohmann::ordered_json* Take(std::string_view field);
    // Each path is bound through `bind`, which returns false when the target lacks what the field needs.
    void ReadPaths(std::string_view field, bool list, std::function<bool(GameObject*)> bind);

    const nlohmann::ordered_json& fields_;
    std::string file_;
    std::string objectPath_;
    ReferenceTable& references_;
    std::vector<std::string> read_;
};

}  // namespace Quenbrook::Platform
