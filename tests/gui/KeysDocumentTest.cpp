// docs/keys.md and the editor agree: every key the document lists is written as QKeySequence
// writes it and is the editor's, and every key the editor takes is listed.

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QString>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "Conversions.h"
#include "editor/commands/EditingKeys.h"

using namespace formlib;

namespace {

// Lines of the document become key names, each name goes through QKeySequence and the backend's
// conversions to a model key with its shift state, and the pairs gather in a set that the
// defaulted comparison orders. The test then goes the other way: it asks EditingCommandOf about a
// fixed range of keys under each shift combination and looks up the hits in that set. An editor
// key outside that range goes unnoticed if the document omits it.
struct KeyPress {
  TKey key;
  TShiftState shift;
  friend auto operator<=>(const KeyPress&, const KeyPress&) = default;
};

// The first cells of the table under "## Bindings", without their backticks.
std::set<std::string> DocumentedKeys() {
  std::ifstream document(FORMTWEAK_KEYS_DOCUMENT);
  EXPECT_TRUE(document) << FORMTWEAK_KEYS_DOCUMENT;
  std::set<std::string> keys;
  bool in_bindings = false;
  for (std::string line; std::getline(document, line);) {
    // Another "## " heading ends the section, while a "### " heading inside it does not.
    if (line.starts_with("## ")) in_bindings = line == "## Bindings";
    if (!in_bindings || !line.starts_with("| `")) continue;
    // The name starts at index 3, after the opening backtick: in "| `Ctrl+Z` |" the closing one is
    // at 9, so six characters are taken.
    const std::size_t end = line.find('`', 3);
    keys.insert(line.substr(3, end - 3));
  }
  return keys;
}

TEST(KeysDocumentTest, EveryListedKeyIsTheEditorsAndEveryKeyOfTheEditorIsListed) {
  std::set<KeyPress> listed;
  for (const std::string& text : DocumentedKeys()) {
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(text));
    ASSERT_EQ(sequence.count(), 1) << text;
    EXPECT_EQ(sequence.toString().toStdString(), text) << "as QKeySequence writes it";
    const QKeyCombination combination = sequence[0];
    const std::optional<TKey> key = qt::ModelKey(combination.key());
    ASSERT_TRUE(key) << text;
    const TShiftState shift = qt::ModelShiftKeys(combination.keyboardModifiers());
    EXPECT_NE(EditingCommandOf(*key, shift), EditingCommand::None) << text;
    listed.insert({*key, shift});
  }
  ASSERT_FALSE(listed.empty());

  std::set<TKey> keys{VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN, VK_F10, VK_APPS};
  for (TKey letter = 'A'; letter <= 'Z'; ++letter) keys.insert(letter);
  for (TKey key : keys) {
    // No subset of the three flags exceeds their union, so counting up to it visits each
    // combination.
    for (TShiftState shift = 0; shift <= (ssShift | ssAlt | ssCtrl); ++shift) {
      if (EditingCommandOf(key, shift) == EditingCommand::None) continue;
      EXPECT_TRUE(listed.contains({key, shift})) << "key " << key << " with " << shift;
    }
  }
}

}  // namespace
