/*
 * Builds a form from its description: it parses the text into statements, then applies them in
 * order to the form object it is given. A stack of open objects tells which object a property or a
 * new component belongs to. Values and event handlers are set at once, while references to
 * components wait until every component exists. After those are resolved, the published fields are
 * checked for any left unfilled. The form and its new components are in the loading state
 * throughout, and complaints from setters are rethrown with file, line and property name.
 */
#include "reader/FormReader.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "controls/Form.h"
#include "controls/StandardClasses.h"
#include "core/ClassInfo.h"
#include "reader/FieldBinder.h"
#include "reader/FormDescriptionParser.h"

namespace formlib {

namespace {

// Keeps the form and the components created from its description in the loading state while
// the description is read, and takes them out of it however reading ends.
class LoadingGuard {
 public:
  LoadingGuard() = default;
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;
  // Also runs while an exception unwinds, so a failed read does not leave objects loading. Handles
  // that no longer give an object are skipped; the cast holds because Add accepts only components.
  ~LoadingGuard() {
    for (const ObjectHandle& handle : components_) {
      if (TObject* object = handle.Get()) static_cast<TComponent*>(object)->SetLoading(false);
    }
  }

  void Add(TComponent& component) {
    component.SetLoading(true);
    components_.push_back(component.Handle());
  }

 private:
  std::vector<ObjectHandle> components_;
};

// A component property whose value names a component. It is set once the whole description
// is read, since the name may belong to a later component.
struct PendingReference {
  TObject* object;  // nothing is freed while a description is read
  const PropInfo* property;
  std::string component_name;
  int line;
};

class FormDescriptionReader {
 public:
  FormDescriptionReader(TForm& form, std::string_view file_name)
      : form_(form), file_name_(file_name), fields_(form, file_name) {
    loading_.Add(form);
    // Components the form already has are entered by name, so the description can refer to them
    // but cannot create another of the same name.
    for (int i = 0; i < form.ComponentCount(); ++i) {
      TComponent* component = form.Components(i);
      if (!component->Name().empty()) components_by_name_.emplace(component->Name(), component);
    }
  }

  void Read(const std::vector<FormStatement>& statements) {
    for (const FormStatement& statement : statements) {
      // The type held by the variant selects the Apply overload.
      std::visit([&](const auto& content) { Apply(content, statement.line); }, statement.content);
    }
    ResolveReferences();
    fields_.CheckAllBound(root_line_);
  }

 private:
  [[noreturn]] void Fail(int line, std::string_view problem) const {
    throw FormDescriptionError(file_name_, line, problem);
  }

  // Runs a setter of the model, giving its complaint the place and the property it concerns.
  template <typename Setter>
  void SetAt(int line, const PropInfo& property, Setter setter) const {
    try {
      setter();
    } catch (const Exception& error) {
      Fail(line, property.name + ": " + error.Message());
    }
  }

  void Apply(const ObjectBegin& heading, int line) {
    if (open_objects_.empty()) {
      BeginRoot(heading, line);
    } else {
      open_objects_.push_back(&CreateComponent(heading, line));
    }
  }

  // The parser delivers every ObjectBegin with its matching ObjectEnd, so the stack is never
  // popped when empty.
  void Apply(const ObjectEnd&, int) { open_objects_.pop_back(); }

  void Apply(const PropertyAssignment& assignment, int line) {
    TObject* target = open_objects_.back();
    const std::vector<std::string>& path = assignment.path;
    // Walks every name but the last. For Font.Height, the first step replaces the target by the
    // object behind Font, and Height is then looked up on that object. A path of one name skips
    // the loop.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      const PropInfo& property = FindProperty(*target, path[i], line);
      const auto* nested = std::get_if<ObjectAccess>(&property.access);
      if (!nested) {
        Fail(line, property.name + " of " + target->ClassName() + " has no properties of its own");
      }
      target = &nested->get(*target);
    }
    const PropInfo& property = FindProperty(*target, path.back(), line);
    // Compares property records, not spellings, so a nested object's separate property called
    // Name, as in Font.Name, can still be set.
    if (&property == NameProperty()) {
      Fail(line, "the name is given by the object's heading ('Name: ClassName {')");
    }
    std::visit([&](const auto& access) { Set(*target, property, access, assignment.value, line); },
               property.access);
  }

  void BeginRoot(const ObjectBegin& heading, int line) {
    if (heading.class_name != form_.ClassName()) {
      Fail(line, "the description is of class " + heading.class_name + ", but the form is a " +
                     form_.ClassName());
    }
    form_.SetName(heading.name);
    root_line_ = line;
    open_objects_.push_back(&form_);
  }

  TComponent& CreateComponent(const ObjectBegin& heading, int line) {
    const TClass type = FindStandardClass(heading.class_name);
    // A class may be known and still have no factory, in which case a description cannot create
    // it.
    if (!type || !type->ComponentFactory()) Fail(line, "unknown class " + heading.class_name);
    if (components_by_name_.contains(heading.name)) {
      Fail(line, "duplicate component name " + heading.name);
    }
    TWinControl* parent = nullptr;
    // Only controls need a parent that can hold them. Other components may be written inside any
    // object, and their parent stays null.
    if (type->InheritsFrom(&TControl::StaticClassType())) {
      TComponent* enclosing = open_objects_.back();
      parent = dynamic_cast<TWinControl*>(enclosing);
      if (!parent) {
        Fail(line, heading.name + " cannot be placed in " + enclosing->Name() + ": a " +
                       enclosing->ClassName() + " holds no controls");
      }
    }
    // The factory is given the form even for a deeply nested component; the enclosing object
    // matters only as the parent of a control.
    TComponent* component = type->ComponentFactory()(&form_);
    // Entered into the loading state first, so that naming, parenting and all property setters
    // already run in it.
    loading_.Add(*component);
    component->SetName(heading.name);
    components_by_name_.emplace(heading.name, component);
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetParent(parent);
    fields_.Bind(*component, line);
    return *component;
  }

  const PropInfo& FindProperty(TObject& object, const std::string& name, int line) const {
    const PropInfo* property = GetPropInfo(object.ClassType(), name);
    if (!property) Fail(line, "unknown property " + name + " of " + object.ClassName());
    return *property;
  }

  static const PropInfo* NameProperty() {
    static const PropInfo* const property = GetPropInfo(&TComponent::StaticClassType(), "Name");
    return property;
  }

  void Set(TObject& target, const PropInfo& property, const ValueAccess& access,
           const PropertyValue& value, int line) const {
    SetAt(line, property, [&] { access.set(target, value); });
  }

  void Set(TObject&, const PropInfo& property, const ObjectAccess&, const PropertyValue&,
           int line) const {
    Fail(line, property.name + " is an object: set its properties one by one (" + property.name +
                   ".Name = value)");
  }

  void Set(TObject& target, const PropInfo& property, const ComponentAccess&,
           const PropertyValue& value, int line) {
    if (value.GetKind() != PropertyValue::Kind::Identifier) {
      Fail(line, property.name + ": expected a component name, found " + value.Describe());
    }
    // The object and property are kept as pointers, and the line is kept too, because an unknown
    // name is noticed only after the last statement.
    references_.push_back({&target, &property, value.AsIdentifier(), line});
  }

  void Set(TObject& target, const PropInfo& property, const EventAccess& access,
           const PropertyValue& value, int line) const {
    if (value.GetKind() != PropertyValue::Kind::Identifier) {
      Fail(line, property.name + ": expected a method name, found " + value.Describe());
    }
    const std::string& method_name = value.AsIdentifier();
    // Handlers are looked up in the form's class, not the target's: a button's OnClick names a
    // method of the form.
    const MethodInfo* method = form_.ClassType()->FindMethod(method_name);
    if (!method) {
      Fail(line, "unknown handler " + method_name + ": " + form_.ClassName() +
                     " publishes no method of that name");
    }
    SetAt(line, property, [&] { access.set(target, *method, form_); });
  }

  void ResolveReferences() const {
    for (const PendingReference& reference : references_) {
      const auto found = components_by_name_.find(reference.component_name);
      if (found == components_by_name_.end()) {
        Fail(reference.line,
             reference.property->name + ": unknown component " + reference.component_name);
      }
      // This cannot fail, since only the ComponentAccess overload of Set adds to references_.
      const auto& access = std::get<ComponentAccess>(reference.property->access);
      SetAt(reference.line, *reference.property,
            [&] { access.set(*reference.object, found->second); });
    }
  }

  TForm& form_;
  std::string_view file_name_;
  LoadingGuard loading_;
  FieldBinder fields_;
  int root_line_ = 0;
  // The last entry receives properties and encloses new components.
  std::vector<TComponent*> open_objects_;  // the form, then each enclosing component
  std::unordered_map<std::string, TComponent*> components_by_name_;
  std::vector<PendingReference> references_;
};

}  // namespace

void ReadFormDescription(TForm& form, std::string_view text, std::string_view file_name) {
  // The whole text is parsed before the form is touched, so a syntax error leaves the form
  // unchanged.
  const std::vector<FormStatement> statements = ParseFormDescription(text, file_name);
  FormDescriptionReader(form, file_name).Read(statements);
}

}  // namespace formlib
