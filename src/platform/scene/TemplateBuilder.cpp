// Turns the JSON of a scene or template file into object trees with components and bound references.
#include "platform/scene/TemplateBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/object/SceneTree.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ReferenceTable.h"
#include "platform/scene/TemplateData.h"

namespace Quenbrook::Platform {

namespace {

using Json = nlohmann::ordered_json;

// Turns JSON into detached object trees in one pass, then binds the references between them. Build
// checks the top level and creates each top object; BuildObject fills it in, hands its components
// to BuildComponent and recurses into its children. One ReferenceTable is passed through all of
// them to collect object paths, which are resolved once every tree exists. Errors are thrown, and
// the trees built so far are freed with the local vector that owns them.
std::string Join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

const Json& ArrayField(const Json& owner, const char* key, const std::string& file, const std::string& path) {
    // Static because the function returns a reference, which must outlive the call. A missing key
    // counts as an empty list, but an explicit null is an error.
    static const Json empty = Json::array();
    if (!owner.contains(key)) {
        return empty;
    }
    const Json& value = owner.at(key);
    if (!value.is_array()) {
        throw SceneFileError::At(file, path, key, "expected an array");
    }
    return value;
}

}  // namespace

TemplateBuilder::TemplateBuilder(const TemplateData& data, const ComponentRegistry& registry)
    : data_(data), registry_(registry) {
}

std::vector<std::unique_ptr<GameObject>> TemplateBuilder::Build() {
    const std::string& file = data_.SourceName();
    if (data_.IsEmpty() || !data_.Root().is_object()) {
        throw SceneFileError::At(file, "", "", "expected an object with \"objects\"");
    }
    ReferenceTable references;
    FieldReader top(data_.Root(), file, "", references);
    const Json* objects = top.Raw("objects");
    if (!objects) {
        top.Fail("objects", "missing");
    }
    if (!objects->is_array()) {
        top.Fail("objects", "expected an array");
    }
    // With nothing else allowed, a top-level key other than "objects" is rejected before any
    // object is created.
    top.CheckAllRead({});

    std::vector<std::unique_ptr<GameObject>> tops;
    GameObject::BuildScope building;
    for (size_t i = 0; i < objects->size(); ++i) {
        const Json& json = (*objects)[i];
        const std::string name = NameOf(json, "", int(i));
        tops.push_back(SceneTree::NewDetached(name));
        BuildObject(json, *tops.back(), name, references);
    }
    references.Resolve(tops);
    return tops;
}

std::string TemplateBuilder::NameOf(const Json& json, const std::string& parentPath, int index) const {
    // Until its name is known, an object is identified by position: the third child of "Canvas" is
    // reported as "Canvas/#2", the third top object as "#2".
    std::string here = parentPath.empty() ? std::string() : parentPath + "/";
    here.append(1, '#').append(std::to_string(index));
    if (!json.is_object()) {
        throw SceneFileError::At(data_.SourceName(), here, "", "expected an object");
    }
    if (!json.contains("name")) {
        throw SceneFileError::At(data_.SourceName(), here, "name", "missing");
    }
    if (!json.at("name").is_string()) {
        throw SceneFileError::At(data_.SourceName(), here, "name", "expected a string");
    }
    return json.at("name").get<std::string>();
}

void TemplateBuilder::BuildObject(const Json& json, GameObject& object, const std::string& path,
                                  ReferenceTable& references) {
    // Relies on NameOf having checked that json is an object. Fields that are absent leave the
    // transform's own defaults in place.
    FieldReader fields(json, data_.SourceName(), path, references);
    bool active = true;
    RectTransform& t = object.Transform();
    fields.Read("active", active);
    fields.Read("anchorMin", t.anchorMin);
    fields.Read("anchorMax", t.anchorMax);
    fields.Read("pivot", t.pivot);
    fields.Read("sizeDelta", t.sizeDelta);
    fields.Read("anchoredPosition", t.anchoredPosition);
    fields.Read("localScale", t.localScale);
    // A two-number scale is read with z = 0, which would flatten the object, so z is put back to
    // 1: [2, 3] gives (2, 3, 1).
    if (fields.Has("localScale") && json.at("localScale").size() == 2) {
        t.localScale.z = 1;
    }
    fields.Read("localEulerZ", t.localEulerZ);
    // These three are handled outside this reader, by NameOf and the two ArrayField calls, so it
    // would otherwise report them as unknown.
    fields.CheckAllRead({"name", "components", "children"});
    object.SetActive(active);

    const Json& components = ArrayField(json, "components", data_.SourceName(), path);
    for (size_t i = 0; i < components.size(); ++i) {
        BuildComponent(components[i], object, path, int(i), references);
    }
    const Json& children = ArrayField(json, "children", data_.SourceName(), path);
    for (size_t i = 0; i < children.size(); ++i) {
        // The name is checked before the child is created, and it extends the path used in errors
        // further down.
        const std::string name = NameOf(children[i], path, int(i));
        GameObject* child = GameObject::Create(name, &object);
        BuildObject(children[i], *child, Join(path, name), references);
    }
}

void TemplateBuilder::BuildComponent(const Json& json, GameObject& object, const std::string& path, int index,
                                     ReferenceTable& references) {
    // Used only when the entry is not an object, as in "Canvas: components[1]: expected an
    // object". Later errors name the object and field without the index.
    std::string where = "components[";
    where.append(std::to_string(index)).append(1, ']');
    if (!json.is_object()) {
        throw SceneFileError::At(data_.SourceName(), path, where, "expected an object");
    }
    FieldReader fields(json, data_.SourceName(), path, references);
    std::string type;
    fields.Require("type", type);
    // Looked up before create, so an unknown type throws without adding a component.
    const ComponentRegistry::Entry* entry = registry_.Find(type);
    if (!entry) {
        fields.Fail("type", "unknown component \"" + type + "\"");
    }
    Component& component = entry->create(object);
    // Read here for every component type, so registered readers need not handle it.
    fields.Read("enabled", component.enabled);
    // A type without a reader accepts just "type" and "enabled"; CheckAllRead rejects anything
    // more.
    if (entry->read) {
        entry->read(component, fields);
    }
    fields.CheckAllRead({});
}

}  // namespace Quenbrook::Platform
