// The language file: the visible texts of every form but the editor, one section per form, so
// that they can be translated and put back at start-up. A right-button press on Save exports
// them; LoadLanguageFile imports them.

#include <string_view>
#include <utility>

#include "ComponentWalk.h"
#include "HourGlassCursor.h"
#include "ModifyConponentForm.h"
#include "ProgramFiles.h"
#include "controls/Chart.h"
#include "controls/ComboBox.h"
#include "controls/ListView.h"
#include "controls/PageControl.h"
#include "controls/TabSheet.h"
#include "rtl/IniDocument.h"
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

bool CarriesCaption(const TComponent& component) {
  const auto* control = dynamic_cast<const TControl*>(&component);
  return control && PublishesProperty(component, "Caption") && HasName(component) &&
         control->Visible() && !control->Caption().empty();
}

// The component as a ControlClass when its class name is exactly `class_name`, else null. The
// name is compared first: it is cheap, and most components are of none of the named classes.
template <typename ControlClass>
ControlClass* AsExactly(TComponent& component, std::string_view class_name) {
  return component.ClassName() == class_name ? dynamic_cast<ControlClass*>(&component) : nullptr;
}

// Calls visit(key, text, assign) for each text of `component` that the language file carries,
// in the file's order; assign(text) puts a translated text in its place, taking the string. The
// kind of component is told by its exact class name, so a derived class counts as "any other".
template <typename Visit>
void VisitLanguageTexts(TComponent& component, Visit&& visit) {
  const std::string& name = component.Name();
  if (auto* view = AsExactly<TListView>(component, "TListView")) {
    for (int i = 0; i < view->ColumnCount(); ++i) {
      TListColumn& column = view->Column(i);
      visit(name + ".Columns" + IntToStr(i), column.Caption(),
            [&](std::string text) { column.SetCaption(std::move(text)); });
    }
  } else if (auto* combo = AsExactly<TComboBox>(component, "TComboBox")) {
    for (int i = 0; i < combo->Items().Count(); ++i) {
      visit(name + ".Items" + IntToStr(i), combo->Items().Strings(i),
            [&](std::string text) { combo->Items().SetString(i, std::move(text)); });
    }
  } else if (auto* chart = AsExactly<TDBChart>(component, "TDBChart")) {
    visit(name + ".Title", TitleValue(chart->Title().Text()),
          [&](std::string text) { AssignTitle(chart->Title().Text(), text); });
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      TChartSeries& series = chart->Series(i);
      visit(name + ".SeriesList" + IntToStr(i), series.Title(),
            [&](std::string text) { series.SetTitle(std::move(text)); });
    }
  } else if (auto* pages = AsExactly<TPageControl>(component, "TPageControl")) {
    for (int i = 0; i < pages->PageCount(); ++i) {
      TTabSheet& page = *pages->Pages(i);
      visit(name + ".Page" + IntToStr(i), page.Caption(),
            [&](std::string text) { page.SetCaption(std::move(text)); });
    }
  } else if (CarriesCaption(component)) {
    auto& control = static_cast<TControl&>(component);
    visit(name + ".Caption", control.Caption(),
          [&](std::string text) { control.SetCaption(std::move(text)); });
  }
}

}  // namespace

template <typename Visit>
void TModifyConponentForm::WalkLanguageTexts(Visit&& visit) {
  WalkComponents(
      0, [&](TComponent& owner, int) { return IsFileForm(owner, *this); },
      [&](TComponent& owner, int, TComponent& owned) {
        VisitLanguageTexts(owned, [&](const std::string& key, const std::string& text,
                                      auto&& assign) { visit(owner, key, text, assign); });
      });
}

void TModifyConponentForm::btnSaveMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button != mbRight) return;
  HourGlassCursor hour_glass;
  // A new file from scratch: texts the forms no longer have do not survive an export.
  IniDocument language;
  WalkLanguageTexts([&](TComponent& form, const std::string& key, const std::string& text, auto&&) {
    language.Set(form.Name(), key, text);
  });
  MakeFolderFor(LanguageFileName);
  language.SaveAtomically(LanguageFileName);
}

void TModifyConponentForm::LoadLanguageFile() {
  HourGlassCursor hour_glass;
  const IniDocument language = IniDocument::Load(LanguageFileName);
  // A text without a key in the file keeps what it has.
  WalkLanguageTexts(
      [&](TComponent& form, const std::string& key, const std::string&, auto&& assign) {
        if (std::optional<std::string> text = language.Find(form.Name(), key)) {
          assign(std::move(*text));
        }
      });
}
