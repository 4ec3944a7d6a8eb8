/*
 * Checks the run-time class records that let a form description create controls, set their
 * properties and wire their events by name. Two probe forms, one publishing handlers and one
 * deriving from it with none of its own, supply class chains whose contents the tests control.
 * Lookups start from an object's record or from the list of standard classes, then climb parent
 * records until a name matches or the chain ends. The records found are then used through their
 * accessors to set values, reach nested objects and attach handlers. Tests that create controls or
 * forms run on the HeadlessTest fixture; those on plain TEST touch class records only.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessTest.h"
#include "controls/Button.h"
#include "controls/Font.h"
#include "controls/Label.h"
#include "controls/StandardClasses.h"
#include "core/ClassInfo.h"
#include "core/Published.h"
#include "core/PublishedMethod.h"
#include "core/Strings.h"
#include "rtl/Exception.h"
#include "runtime/Input.h"

namespace formlib {
namespace {

// A form class of the kind the program declares: its own class record, published handlers.
class TProbeForm : public TForm {
  FORMLIB_CLASS_INFO
  FORMLIB_PUBLISHED_METHODS(TProbeForm)

 public:
  using TForm::TForm;

  // Published under its own name, so the by-name lookups below depend on this exact spelling. The
  // body is defined outside the class like that of an ordinary method.
  FORMLIB_METHOD(ButtonClick, TObject*);
  FORMLIB_METHOD(PanelMouseDown, TObject*, TMouseButton, TShiftState, int, int);
  // A handler of the right signature that is not published: a description cannot name it.
  void ResetClicks(TObject*) { clicks = 0; }

  // Lets a test tell that the handler ran, how often, and on which form instance.
  int clicks = 0;
};

void TProbeForm::ButtonClick(TObject*) { ++clicks; }
// Does nothing when run: the tests need only its signature, which differs from that of a click
// handler.
void TProbeForm::PanelMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}

// The record is a local static, built on the first call. Asking for the parent's record inside the
// initializer builds that one first, so the chain is complete whatever order source files are
// initialized in. Later calls return the same object, which lets classes be compared by record
// address.
const ClassInfo& TProbeForm::StaticClassType() {
  static const ClassInfo info("TProbeForm", &TForm::StaticClassType(), {}, &PublishedMethods());
  return info;
}

// Derives from the probe form without publishing anything of its own.
class TDerivedProbeForm : public TProbeForm {
  FORMLIB_CLASS_INFO

 public:
  using TProbeForm::TProbeForm;
};

// No method list is passed here, so a handler name can be found from this class only by going on
// to the parent record.
const ClassInfo& TDerivedProbeForm::StaticClassType() {
  static const ClassInfo info("TDerivedProbeForm", &TProbeForm::StaticClassType(), {});
  return info;
}

// Lists the class names from type up to the root, the most derived first. The walk ends at the
// null parent of the root class, and a null type gives an empty list.
std::vector<std::string> ClassChain(TClass type) {
  std::vector<std::string> names;
  for (; type; type = type->ClassParent()) names.push_back(type->ClassName());
  return names;
}

using ClassInfoTest = HeadlessTest;

TEST_F(ClassInfoTest, ClassParentLeadsFromTheExactClassNameUpToTObject) {
  TButton button(nullptr);
  TLabel label(nullptr);
  TFont font;
  TStrings strings;
  TDerivedProbeForm form(nullptr);
  // The rows hold references, so each object keeps its exact class; a TObject held by value would
  // be cut down to the base.
  const struct {
    const TObject& object;
    std::vector<std::string> chain;
  } cases[] = {
      {button, {"TButton", "TWinControl", "TControl", "TComponent", "TPersistent", "TObject"}},
      {label, {"TLabel", "TGraphicControl", "TControl", "TComponent", "TPersistent", "TObject"}},
      {font, {"TFont", "TPersistent", "TObject"}},
      {strings, {"TStrings", "TPersistent", "TObject"}},
      {form,
       {"TDerivedProbeForm", "TProbeForm", "TForm", "TWinControl", "TControl", "TComponent",
        "TPersistent", "TObject"}},
      {*Application, {"TApplication", "TComponent", "TPersistent", "TObject"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.object.ClassName(), c.chain.front());
    EXPECT_EQ(ClassChain(c.object.ClassType()), c.chain);
    // Starting one step up must give the same chain without its first name: for the font,
    // TPersistent and then TObject.
    EXPECT_EQ(ClassChain(c.object.ClassParent()),
              std::vector<std::string>(c.chain.begin() + 1, c.chain.end()));
  }
}

TEST_F(ClassInfoTest, InheritsFromWalksTheClassChain) {
  TButton button(nullptr);
  TLabel label(nullptr);
  TDerivedProbeForm form(nullptr);
  // The false rows cover sibling branches, such as a button and a form that share TWinControl, and
  // a label, which reaches TControl without passing through TWinControl.
  const struct {
    const TObject& object;
    TClass ancestor;
    bool inherits;
  } cases[] = {
      {button, &TButton::StaticClassType(), true},
      {button, &TWinControl::StaticClassType(), true},
      {button, &TControl::StaticClassType(), true},
      {button, &TObject::StaticClassType(), true},
      {button, &TForm::StaticClassType(), false},
      {label, &TControl::StaticClassType(), true},
      {label, &TWinControl::StaticClassType(), false},
      {form, &TProbeForm::StaticClassType(), true},
      {form, &TForm::StaticClassType(), true},
      {form, &TButton::StaticClassType(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.object.InheritsFrom(c.ancestor), c.inherits)
        << c.object.ClassName() << " from " << c.ancestor->ClassName();
  }
}

TEST(FindStandardClassTest, FindStandardClassKnowsEveryClassOfTheListByItsExactName) {
  ASSERT_FALSE(StandardClasses().empty());
  for (TClass type : StandardClasses()) {
    const std::string& name = type->ClassName();
    EXPECT_EQ(FindStandardClass(name), type) << name;
    EXPECT_NE(type->ComponentFactory(), nullptr) << name;
    std::string lower_case = name;
    for (char& letter : lower_case) letter = static_cast<char>(std::tolower(letter));
    // Class names match by exact case, unlike the property names tested further down.
    EXPECT_EQ(FindStandardClass(lower_case), nullptr) << name;
  }
  // A class can have a record and still not be in the list: TForm has one, yet its name finds
  // nothing.
  EXPECT_EQ(FindStandardClass("TForm"), nullptr);
  EXPECT_EQ(FindStandardClass(""), nullptr);
}

// The classes a description may create, as the control sources declare them: each gives its
// class record the factory `return new TName(owner)`.
std::vector<std::string> ClassesWithAFactoryInTheControlSources() {
  static constexpr std::string_view kBefore = "return new T";
  static constexpr std::string_view kAfter = "(owner)";
  // A set drops repeats and sorts the names, whatever order the directory is read in.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FORMLIB_CONTROLS_DIR)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream file(entry.path());
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    for (std::size_t at = text.find(kBefore); at != std::string::npos;
         at = text.find(kBefore, at + 1)) {
      // The search text ends with the T that begins the class name, so the name starts on its last
      // character. For "return new TButton(owner)" found at 0, name is 11 and end stops at 18, on
      // the parenthesis.
      const std::size_t name = at + kBefore.size() - 1;
      std::size_t end = name + 1;
      while (end < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '_')) {
        ++end;
      }
      // Other constructor arguments do not count as a factory.
      if (text.compare(end, kAfter.size(), kAfter) == 0)
        names.insert(text.substr(name, end - name));
    }
  }
  return {names.begin(), names.end()};
}

// Fails when a control class forgets to register itself, registers twice, or the linker left its
// object file out of the program.
TEST(FindStandardClassTest, EveryControlClassOfTheLibraryIsRegisteredOnce) {
  const std::vector<std::string> declared = ClassesWithAFactoryInTheControlSources();
  // Without this, two empty lists would compare equal and the test would pass having checked
  // nothing.
  ASSERT_FALSE(declared.empty()) << FORMLIB_CONTROLS_DIR;
  std::vector<std::string> registered;
  for (TClass type : StandardClasses()) registered.push_back(type->ClassName());
  // Compares order as well as content, so StandardClasses must list its classes sorted by name. A
  // class registered twice makes this list longer than the declared one, which has no repeats.
  EXPECT_EQ(registered, declared);
}

TEST(GetPropInfoTest, FindsPublishedPropertiesInAnyLetterCaseThroughTheClassChain) {
  const struct {
    const char* class_name;
    const char* property;
    const char* published_as;  // null: the class does not publish it
  } cases[] = {
      {"TButton", "Caption", "Caption"},
      {"TButton", "caption", "Caption"},
      {"TButton", "CAPTION", "Caption"},
      {"TButton", "Font", "Font"},
      {"TButton", "left", "Left"},          // from TControl
      {"TButton", "NAME", "Name"},          // from TComponent
      {"TButton", "TabOrder", "TabOrder"},  // from TWinControl
      {"TButton", "onclick", "OnClick"},
      {"TButton", "Colour", nullptr},
      {"TButton", "", nullptr},
      {"TDBChart", "Font", nullptr},
      {"TDBChart", "Title", "Title"},
      {"TDBChart", "Left", "Left"},
      {"TMemo", "Caption", nullptr},
      {"TMemo", "Lines", "Lines"},
      {"TLabel", "TabOrder", nullptr},
      {"TTabSheet", "caption", "Caption"},
  };
  for (const auto& c : cases) {
    const PropInfo* property = GetPropInfo(FindStandardClass(c.class_name), c.property);
    if (!c.published_as) {
      EXPECT_EQ(property, nullptr) << c.class_name << "." << c.property;
      continue;
    }
    ASSERT_NE(property, nullptr) << c.class_name << "." << c.property;
    EXPECT_EQ(property->name, c.published_as);
  }
  EXPECT_EQ(GetPropInfo(nullptr, "Left"), nullptr);
  EXPECT_EQ(GetPropInfo(&TFont::StaticClassType(), "size")->name, "Size");
}

TEST_F(ClassInfoTest, PropertyRecordsSetValuesAndNestedObjects) {
  TButton button(nullptr);
  const PropInfo* left = GetPropInfo(button.ClassType(), "left");
  const PropInfo* font = GetPropInfo(button.ClassType(), "font");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(font, nullptr);

  // An access record holds one of several kinds; std::get throws if the property is of another
  // kind than the one asked for.
  std::get<ValueAccess>(left->access).set(button, PropertyValue::Number(41));
  TPersistent& nested = std::get<ObjectAccess>(font->access).get(button);
  std::get<ValueAccess>(GetPropInfo(nested.ClassType(), "Size")->access)
      .set(nested, PropertyValue::Number(12));

  EXPECT_EQ(button.Left(), 41);
  // The getter hands out the button's own font, not a copy, which is why the size set through it
  // shows on the button.
  EXPECT_EQ(&nested, &button.Font());
  EXPECT_EQ(button.Font().Size(), 12);
}

TEST_F(ClassInfoTest, OnlyMethodsDeclaredPublishedAreFoundByNameThroughTheClassChain) {
  const ClassInfo& type = TDerivedProbeForm::StaticClassType();
  ASSERT_NE(type.FindMethod("ButtonClick"), nullptr);
  EXPECT_EQ(type.FindMethod("ButtonClick")->name, "ButtonClick");
  EXPECT_NE(type.FindMethod("PanelMouseDown"), nullptr);
  EXPECT_EQ(type.FindMethod("Button2Click"), nullptr);
  EXPECT_EQ(type.FindMethod("ResetClicks"), nullptr);
  // The search goes only upwards: a parent class does not see what its descendants publish.
  EXPECT_EQ(TForm::StaticClassType().FindMethod("ButtonClick"), nullptr);
}

TEST_F(ClassInfoTest, AnEventWiredToAPublishedMethodByNameRunsIt) {
  auto& form = *new TProbeForm(Application);
  auto& button = *new TButton(&form);
  const MethodInfo* method = form.ClassType()->FindMethod("ButtonClick");
  ASSERT_NE(method, nullptr);

  // The setter takes the control that raises the event, the method record, and the form instance
  // on which the method is to run.
  std::get<EventAccess>(GetPropInfo(button.ClassType(), "OnClick")->access)
      .set(button, *method, form);
  DispatchClick(button);

  EXPECT_EQ(form.clicks, 1);
}

TEST_F(ClassInfoTest, WiringAMethodOfTheWrongSignatureIsAnError) {
  TProbeForm form(nullptr);
  // Declared after the form that owns it, so it is destroyed first, while its owner still exists.
  TButton button(&form);
  const auto& on_click = std::get<EventAccess>(GetPropInfo(button.ClassType(), "OnClick")->access);

  try {
    on_click.set(button, *form.ClassType()->FindMethod("PanelMouseDown"), form);
    FAIL() << "no exception";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "method PanelMouseDown has the wrong signature");
  }
  // The refused method must leave the event unassigned.
  EXPECT_FALSE(button.OnClick());
}

}  // namespace
}  // namespace formlib
