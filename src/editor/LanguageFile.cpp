// The language file: the visible texts of every form but the editor, one section per form, so
// that they can be translated and put back at start-up. A right-button press on Save exports
// them; LoadLanguageFile imports them.

#include <string_view>
#include <utility>

#include "controls/Chart.h"
#include "controls/ComboBox.h"
#include "controls/ListView.h"
#include "controls/PageControl.h"
#include "controls/TabSheet.h"
#include "editor/ModifyConponentForm.h"
#include "editor/context/ComponentWalk.h"
#include "editor/files/HourGlassCursor.h"
#include "resources/ProgramFiles.h"
#include "rtl/Exception.h"
#include "rtl/IniDocument.h"
#include "rtl/IniSectionReader.h"
#include "rtl/NumberText.h"

using namespace formlib;

namespace {

// A chart title's text is stored without the line break that ends its last line.
std::string TitleValue(const TStrings& title) {
  std::string text = title.Text();
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  return text;
}

void AssignTitle(TStrings& title, const std::string& value) {
  title.SetText(value.empty() ? value : value + "\r\n");
}

bool IsControlWithCaption(const TComponent& component) {
  return IsControl(component) && PublishesProperty(component, "Caption");
}

using CaptionedClassTest = PerClassTest<decltype(&IsControlWithCaption)>;

// What a walk of the language texts keeps from one component to the next, for speed alone: the
// storage of the keys, and the last class asked whether it is a control with a caption.
struct LanguageWalkScratch {
  std::string key;
  CaptionedClassTest is_control_with_caption{&IsControlWithCaption};
};

bool CarriesCaption(const TComponent& component, CaptionedClassTest& is_control_with_caption) {
  if (!is_control_with_caption(component)) return false;
  const auto& control = static_cast<const TControl&>(component);
  return HasName(component) && control.Visible() && !control.Caption().empty();
}

// The component as a ControlClass when its class name (`actual`) is exactly `class_name`, else
// null. The name is compared first: it is cheap, and most components are of none of the named
// classes.
template <typename ControlClass>
ControlClass* AsExactly(TComponent& component, std::string_view actual,
                        std::string_view class_name) {
  return actual == class_name ? dynamic_cast<ControlClass*>(&component) : nullptr;
}

// The key name + suffix (+ index), built in `key`, whose storage so serves every key of a walk.
const std::string& KeyOf(std::string& key, const std::string& name, std::string_view suffix) {
  key.assign(name);
  key += suffix;
  return key;
}

const std::string& KeyOf(std::string& key, const std::string& name, std::string_view suffix,
                         int index) {
  KeyOf(key, name, suffix);
  key += IntToStr(index);
  return key;
}

// Calls visit(key, text, assign) for each text of `component` that the language file carries,
// in the file's order; assign(text) puts a translated text in its place, taking the string. The
// kind of component is told by its exact class name, so a derived class counts as "any other".
// The keys are built in scratch.key.
template <typename Visit>
void VisitLanguageTexts(TComponent& component, LanguageWalkScratch& scratch, Visit&& visit) {
  std::string& key = scratch.key;
  const std::string& name = component.Name();
  const std::string& class_name = component.ClassName();
  if (auto* view = AsExactly<TListView>(component, class_name, "TListView")) {
    for (int i = 0; i < view->ColumnCount(); ++i) {
      TListColumn& column = view->Column(i);
      visit(KeyOf(key, name, ".Columns", i), column.Caption(),
            [&](std::string text) { column.SetCaption(std::move(text)); });
    }
  } else if (auto* combo = AsExactly<TComboBox>(component, class_name, "TComboBox")) {
    for (int i = 0; i < combo->Items().Count(); ++i) {
      visit(KeyOf(key, name, ".Items", i), combo->Items().Strings(i),
            [&](std::string text) { combo->Items().SetString(i, std::move(text)); });
    }
  } else if (auto* chart = AsExactly<TDBChart>(component, class_name, "TDBChart")) {
    visit(KeyOf(key, name, ".Title"), TitleValue(chart->Title().Text()),
          [&](std::string text) { AssignTitle(chart->Title().Text(), text); });
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      TChartSeries& series = chart->Series(i);
      visit(KeyOf(key, name, ".SeriesList", i), series.Title(),
            [&](std::string text) { series.SetTitle(std::move(text)); });
    }
  } else if (auto* pages = AsExactly<TPageControl>(component, class_name, "TPageControl")) {
    for (int i = 0; i < pages->PageCount(); ++i) {
      TTabSheet& page = *pages->Pages(i);
      visit(KeyOf(key, name, ".Page", i), page.Caption(),
            [&](std::string text) { page.SetCaption(std::move(text)); });
    }
  } else if (CarriesCaption(component, scratch.is_control_with_caption)) {
    auto& control = static_cast<TControl&>(component);
    visit(KeyOf(key, name, ".Caption"), control.Caption(),
          [&](std::string text) { control.SetCaption(std::move(text)); });
  }
}

// Hands every text of every component of every named form but the editor to
// visit(form, key, text, assign), in the language file's order.
template <typename Visit>
void WalkLanguageTexts(const TComponent& editor, Visit&& visit) {
  LanguageWalkScratch scratch;
  WalkComponents(
      0, [&](TComponent& owner, int) { return IsFileForm(owner, editor); },
      [&](TComponent& owner, int, TComponent& owned) {
        VisitLanguageTexts(owned, scratch,
                           [&](const std::string& key_text, const std::string& text,
                               auto&& assign) { visit(owner, key_text, text, assign); });
      });
}

}  // namespace

void TModifyConponentForm::btnSaveMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button != mbRight) return;
  HourGlassCursor hour_glass;
  MakeFolderFor(LanguageFileName);
  // A new file from scratch, in the old one's encoding: texts the forms no longer have do not
  // survive an export.
  IniDocument language;
  try {
    language = IniDocument::EmptyInEncodingOf(LanguageFileName);
  } catch (const EIniFileException&) {
    // What the user needs to know is that the texts were not written.
    throw EIniFileException("Unable to write to " + LanguageFileName);
  }
  WalkLanguageTexts(*this, [&](TComponent& form, const std::string& key, const std::string& text,
                               auto&&) { language.Set(form.Name(), key, text); });
  language.SaveAtomically(LanguageFileName);
}

void TModifyConponentForm::LoadLanguageFile() {
  HourGlassCursor hour_glass;
  CheckFolderOf(LanguageFileName);
  const IniDocument language = IniDocument::Load(LanguageFileName);
  IniSectionReader reader(language);
  std::string text;
  // A text without a key in the file keeps what it has.
  WalkLanguageTexts(
      *this, [&](TComponent& form, const std::string& key, const std::string&, auto&& assign) {
        if (reader.FindInto(form.Name(), key, text)) assign(std::move(text));
      });
}
