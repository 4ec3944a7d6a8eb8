/*
 * Checks the two separate ties of a component: its owner, which deletes it, and its parent, which
 * shows it. The tests build small trees, delete one object, and compare the names left in the
 * owner's and the parent's lists, or the order in which destructors wrote to a shared list. Object
 * handles tell whether an object still exists without reading through a pointer that may be stale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessTest.h"
#include "controls/Button.h"
#include "controls/Panel.h"
#include "core/Component.h"
#include "rtl/Exception.h"

namespace formlib {
namespace {

// A component that writes its name into a shared list when it is destroyed, after its own
// components, as the ownership rule asks of derived destructors.
class TMortal : public TComponent {
 public:
  // The list is held by reference and written to by the destructor, so it must outlive the
  // component; the tests declare it before the owner for that reason.
  TMortal(TComponent* owner, std::string name, std::vector<std::string>& deaths)
      : TComponent(owner), deaths_(deaths) {
    SetName(std::move(name));
  }
  ~TMortal() override {
    // A base class destructor runs only after this body, so children left to it would write their
    // names after this one, and A would come before A2 and A1.
    DestroyComponents();
    deaths_.push_back(Name());
  }

 private:
  std::vector<std::string>& deaths_;
};

std::vector<std::string> ComponentNames(const TComponent& owner) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(owner.ComponentCount()));
  for (int i = 0; i < owner.ComponentCount(); ++i) names.push_back(owner.Components(i)->Name());
  return names;
}

std::vector<std::string> ControlNames(const TWinControl& parent) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(parent.ControlCount()));
  for (int i = 0; i < parent.ControlCount(); ++i) names.push_back(parent.Controls(i)->Name());
  return names;
}

// The owner is fixed by the constructor and the parent set apart from it, so a test can pass two
// different objects. The owner frees the button; callers get a reference and must not use it after
// the owner is gone.
TButton& NewButton(TComponent* owner, const std::string& name, TWinControl* parent = nullptr) {
  auto* button = new TButton(owner);
  button->SetName(name);
  button->SetParent(parent);
  return *button;
}

using ComponentTest = HeadlessTest;

TEST_F(ComponentTest, ComponentsKeepCreationOrderAndKnowTheirIndex) {
  std::vector<std::string> deaths;
  TComponent owner(nullptr);
  auto* a = new TMortal(&owner, "A", deaths);
  auto* b = new TMortal(&owner, "B", deaths);
  auto* c = new TMortal(&owner, "C", deaths);

  EXPECT_EQ(ComponentNames(owner), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(a->ComponentIndex(), 0);
  EXPECT_EQ(b->ComponentIndex(), 1);
  EXPECT_EQ(c->ComponentIndex(), 2);
  EXPECT_EQ(a->Owner(), &owner);
  EXPECT_EQ(owner.FindComponent("B"), b);
  // The lookup minds letter case: "b" does not find B.
  EXPECT_EQ(owner.FindComponent("b"), nullptr);
  // A component without an owner has no place in a list, which the index -1 says.
  EXPECT_EQ(owner.ComponentIndex(), -1);
}

TEST_F(ComponentTest, DeletingAComponentTakesItOutOfItsOwner) {
  std::vector<std::string> deaths;
  TComponent owner(nullptr);
  new TMortal(&owner, "A", deaths);
  auto* b = new TMortal(&owner, "B", deaths);
  auto* c = new TMortal(&owner, "C", deaths);

  delete b;

  EXPECT_EQ(ComponentNames(owner), (std::vector<std::string>{"A", "C"}));
  // C closes the gap left by B and moves from index 2 to 1.
  EXPECT_EQ(c->ComponentIndex(), 1);
  EXPECT_EQ(owner.FindComponent("B"), nullptr);
}

TEST_F(ComponentTest, AnOwnerDeletesItsComponentsLastToFirstAndTheirsBeforeThem) {
  std::vector<std::string> deaths;
  {
    TMortal owner(nullptr, "Owner", deaths);
    auto* a = new TMortal(&owner, "A", deaths);
    new TMortal(a, "A1", deaths);
    new TMortal(a, "A2", deaths);
    new TMortal(&owner, "B", deaths);
    new TMortal(&owner, "C", deaths);
  }
  // C and B go first. A's turn then deletes A2 and A1 before A writes its own name, and the
  // owner's name comes last.
  EXPECT_EQ(deaths, (std::vector<std::string>{"C", "B", "A2", "A1", "A", "Owner"}));
}

TEST_F(ComponentTest, ABadIndexIsAListError) {
  TComponent owner(nullptr);
  new TComponent(&owner);
  // With one component, 0 is the only valid index; 1 is the first past the end, and -1 checks the
  // lower bound.
  for (int index : {5, 1, -1}) {
    try {
      owner.Components(index);
      // FAIL returns from the test, so an index that throws nothing ends the loop here.
      FAIL() << "no exception for " << index;
    } catch (const EListError& error) {
      EXPECT_EQ(error.Message(), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
}

TEST_F(ComponentTest, ABadControlIndexIsAListError) {
  TForm& form = ShownForm();
  NewButton(&form, "Button1", &form);
  try {
    form.Controls(5);
    FAIL() << "no exception";
  } catch (const EListError& error) {
    EXPECT_EQ(error.Message(), "List index out of bounds (5)");
  }
}

TEST_F(ComponentTest, DeletingAControlTakesItOutOfItsOwnerAndItsParent) {
  TForm& form = ShownForm();
  auto& panel = *new TPanel(&form);
  panel.SetName("Panel1");
  panel.SetParent(&form);
  NewButton(&form, "Button1", &panel);
  TButton& button2 = NewButton(&form, "Button2", &panel);
  NewButton(&form, "Button3", &panel);

  delete &button2;

  EXPECT_EQ(ComponentNames(form), (std::vector<std::string>{"Panel1", "Button1", "Button3"}));
  EXPECT_EQ(ControlNames(panel), (std::vector<std::string>{"Button1", "Button3"}));
}

TEST_F(ComponentTest, AParentThatDoesNotOwnItsChildLeavesItAliveWithoutAParent) {
  TForm& form = ShownForm();
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  TButton& button = NewButton(&form, "Button1", panel);
  // Taken while the button exists, so the check after the delete need not go through a reference
  // that might be stale.
  const ObjectHandle alive = button.Handle();

  delete panel;

  // Stops the test if the button was freed, since the lines below read from it.
  ASSERT_NE(alive.Get(), nullptr);
  EXPECT_EQ(button.Parent(), nullptr);
  EXPECT_EQ(button.Owner(), &form);
  EXPECT_EQ(ComponentNames(form), (std::vector<std::string>{"Button1"}));
}

TEST_F(ComponentTest, AnOwnerThatIsNotTheParentFreesItsComponentOutOfTheParent) {
  TForm& form = ShownForm();
  auto* panel = new TPanel(&form);  // owns the button, but the form shows it
  NewButton(panel, "Button1", &form);
  NewButton(&form, "Button2", &form);
  // Shows that both buttons were in the form before the delete, so the check after it proves a
  // removal.
  ASSERT_EQ(ControlNames(form), (std::vector<std::string>{"Button1", "Button2"}));

  delete panel;

  EXPECT_EQ(ControlNames(form), (std::vector<std::string>{"Button2"}));
}

// A button that notes, as it is destroyed, the parent it still has.
class TParentNotingButton : public TButton {
 public:
  // Takes a reference to the caller's pointer variable, so the value written by the destructor can
  // be read once the button is gone.
  TParentNotingButton(TComponent* owner, const TWinControl*& parent_at_death)
      : TButton(owner), parent_at_death_(parent_at_death) {}
  ~TParentNotingButton() override { parent_at_death_ = Parent(); }

 private:
  const TWinControl*& parent_at_death_;
};

TEST_F(ComponentTest, AFormShutDownFreesAChildAfterTheParentCreatedAfterIt) {
  // The form deletes its components last to first: the panel, then the button created before
  // it and parented to it afterwards, which by then must have lost the freed panel.
  auto* form = new TForm(nullptr);
  // Starts as a value other than null, so null at the end proves that the destructor ran and found
  // no parent.
  const TWinControl* parent_at_death = form;
  auto* button = new TParentNotingButton(form, parent_at_death);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  // Parenting comes after both are created: the button keeps index 0 and the panel index 1, so the
  // panel is freed first even though it holds the button.
  button->SetParent(panel);
  const ObjectHandle button_alive = button->Handle();
  const ObjectHandle panel_alive = panel->Handle();

  delete form;

  EXPECT_EQ(panel_alive.Get(), nullptr);
  EXPECT_EQ(button_alive.Get(), nullptr) << "the button was not freed";
  EXPECT_EQ(parent_at_death, nullptr) << "the button still pointed at its freed parent";
}

}  // namespace
}  // namespace formlib
