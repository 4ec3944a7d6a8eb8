/*
 * Checks that a registry lookup walks up the class chain: a class without an entry gets the value
 * of its nearest registered ancestor, while a class above every entry, or a null class, gets null.
 */
#include <gtest/gtest.h>

#include "controls/Button.h"
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "core/ClassRegistry.h"

namespace formlib {
namespace {

TEST(ClassRegistryTest, ALookUpFindsTheNearestRegisteredClass) {
  const ClassRegistry<int> registry{{&TControl::StaticClassType(), 1},
                                    {&TWinControl::StaticClassType(), 2},
                                    {&TButton::StaticClassType(), 3}};
  struct Case {
    TClass type;
    const int* expected;
  };
  const int control = 1;
  const int win_control = 2;
  const int button = 3;
  // TPanel and TForm have no entry and fall back to TWinControl's 2; TLabel is no windowed
  // control, so it reaches TControl's 1.
  const Case cases[] = {
      {&TButton::StaticClassType(), &button},    {&TPanel::StaticClassType(), &win_control},
      {&TForm::StaticClassType(), &win_control}, {&TLabel::StaticClassType(), &control},
      {&TComponent::StaticClassType(), nullptr}, {nullptr, nullptr},
  };
  for (const Case& each : cases) {
    const int* found = registry.Find(each.type);
    const std::string name = each.type ? each.type->ClassName() : "null";
    if (!each.expected) {
      EXPECT_EQ(found, nullptr) << name;
    } else {
      ASSERT_NE(found, nullptr) << name;
      EXPECT_EQ(*found, *each.expected) << name;
    }
  }
}

}  // namespace
}  // namespace formlib
