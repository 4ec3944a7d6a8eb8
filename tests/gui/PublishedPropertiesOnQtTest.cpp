// Every published property of every class a form may hold, set through the class record once
// the control's peer exists, shows on the screen at once: on the control's widget, or for a
// graphic control (no widget of its own) in what its parent's widget paints for it. A property
// without a visible counterpart stands in the table of exemptions with its reason; a published
// property in neither table fails the test, so a new property cannot go unchecked.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ChartWidget.h"
#include "EmbeddedForms.h"
#include "GraphicPeer.h"
#include "PaintedGraphic.h"
#include "QtBackend.h"
#include "TabFrame.h"
#include "WidgetPeer.h"
#include "controls/Chart.h"
#include "controls/ComboBox.h"
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/PageControl.h"
#include "controls/StandardClasses.h"
#include "controls/StatusBar.h"
#include "controls/TabSheet.h"
#include "core/Resources.h"
#include "runtime/ApplicationScope.h"

namespace formlib::qt {
namespace {

// The cursor a widget shows.
struct ShownCursor {
  bool own;  // set on the widget, not inherited from its parent
  Qt::CursorShape shape;
  bool window;
};

ShownCursor CursorOf(const QWidget& widget) {
  return {widget.testAttribute(Qt::WA_SetCursor), widget.cursor().shape(), widget.isWindow()};
}

// What the screen shows of a control: its own widget, or what its parent's widget painted for a
// graphic control, with the cursor shown while the pointer is over the control.
struct View {
  const QWidget* widget = nullptr;  // null for a graphic control
  PaintedGraphic painted;           // for a graphic control
  ShownCursor cursor;
};

View ViewOf(const TControl& control) {
  if (!GraphicPeer::Of(&control)) {
    const QWidget& widget = *WidgetPeer::Of(&control)->Widget();
    return {&widget, {}, CursorOf(widget)};
  }
  MovePointerOver(control);
  const ShownCursor cursor = CursorOf(*HostOf(control));
  // Away again, so that a speed button is painted flat.
  MovePointerTo(control, QPoint(-1, -1));
  return {nullptr, PaintOf(control), cursor};
}

using Shown = std::function<bool(const TControl& control, const View& view)>;
using ShownOnWidget = std::function<bool(const TControl& control, const QWidget& widget)>;

// A value the property is set to, and whether the screen shows it.
struct Step {
  Step(PropertyValue value, Shown shown) : value(std::move(value)), shown(std::move(shown)) {}
  // For a control with a widget of its own.
  Step(PropertyValue value, ShownOnWidget shown)
      : value(std::move(value)), shown([shown](const TControl& control, const View& view) {
          return view.widget && shown(control, *view.widget);
        }) {}

  PropertyValue value;
  Shown shown;
};

// The steps for the property at `path` ("Font.Size" for a nested object's) of class `owner` and
// the classes derived from it; the nearest class in a control's chain that has a case wins.
// `prepare` makes the first step a change the widget can show.
struct PropertyCase {
  std::string_view owner;
  std::string path;
  std::vector<Step> steps;
  std::function<void(TControl&)> prepare;
};

struct Exemption {
  std::string_view owner;
  std::string_view path;
  std::string_view reason;
};

constexpr std::string_view kEvent = "an event: a handler to run, nothing shown";
constexpr std::string_view kPlacedPage =
    "a page fills its page control's page area: other bounds are taken back";
constexpr std::string_view kCharset = "Qt picks glyphs per character; the charset picks no font";

const Exemption kExemptions[] = {
    {"TComponent", "Name", "names the component for the program; nothing shows it"},
    {"TComponent", "Tag", "a number for the program's own use"},
    {"TWinControl", "TabOrder", "the order of keyboard focus; nothing is drawn"},
    {"TWinControl", "TabStop", "whether Tab stops at the control; nothing is drawn"},
    {"TWinControl", "ImeName", "the input method to switch on at focus; nothing is drawn"},
    {"TForm", "PixelsPerInch", "the resolution the description was written at; nothing shown"},
    {"TForm", "TextHeight", "the text height the description was written with; nothing shown"},
    {"TForm", "OldCreateOrder", "when the form's creation events run; nothing shown"},
    {"TTabSheet", "ImageIndex", "an image of the page control's images, which it does not have"},
    {"TTabSheet", "Left", kPlacedPage},
    {"TTabSheet", "Top", kPlacedPage},
    {"TTabSheet", "Width", kPlacedPage},
    {"TTabSheet", "Height", kPlacedPage},
    {"TControl", "Font.Charset", kCharset},
    {"TDBChart", "Title.Font.Charset", kCharset},
    {"TDBChart", "Legend.Font.Charset", kCharset},
    {"TControl", "OnClick", kEvent},
    {"TControl", "OnMouseDown", kEvent},
    {"TControl", "OnMouseMove", kEvent},
    {"TControl", "OnMouseUp", kEvent},
    {"TWinControl", "OnChange", kEvent},
    {"TForm", "OnShow", kEvent},
    {"TForm", "OnClose", kEvent},
};

PropertyValue Number(long long number) { return PropertyValue::Number(number); }
PropertyValue Text(std::string text) { return PropertyValue::Text(std::move(text)); }
PropertyValue Name(std::string name) { return PropertyValue::Identifier(std::move(name)); }
PropertyValue List(std::vector<std::string> items) { return PropertyValue::List(std::move(items)); }

// The text the widget shows for the control's Caption or Text.
QString ShownText(const QWidget& widget);

QString ShownText(const View& view) {
  if (view.widget) return ShownText(*view.widget);
  return view.painted.drawn ? view.painted.drawn->text : QString();
}

QString ShownText(const QWidget& widget) {
  if (widget.isWindow()) return widget.windowTitle();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) return group->title();
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->currentText();
  // A page: the text of its tab.
  for (const QWidget* above = widget.parentWidget(); above; above = above->parentWidget()) {
    if (const auto* tabs = qobject_cast<const TabFrame*>(above)) {
      return tabs->tabText(tabs->indexOf(const_cast<QWidget*>(&widget)));
    }
  }
  return {};
}

// The control's outer rectangle as the screen shows it: a window adds the form's frame; a
// graphic control that was not painted shows none.
QRect ShownBounds(const View& view) {
  if (!view.widget) return view.painted.drawn ? view.painted.drawn->bounds : QRect();
  const QWidget& widget = *view.widget;
  if (!widget.isWindow()) return widget.geometry();
  return {widget.pos(),
          widget.size() + QSize(2 * TForm::kFrameSide, TForm::kFrameTop + TForm::kFrameBottom)};
}

bool IsShown(const View& view) {
  return view.widget ? view.widget->isVisible() : view.painted.drawn.has_value();
}

// At least a quarter of what the control paints itself (its parent's background left out, for a
// widget) is `colour`, or a shade of it as a style draws a panel.
bool PaintsColour(const View& view, QColor colour) {
  const auto near = [&colour](QColor shown) {
    return std::abs(shown.red() - colour.red()) <= 8 &&
           std::abs(shown.green() - colour.green()) <= 8 &&
           std::abs(shown.blue() - colour.blue()) <= 8;
  };
  QImage image = view.painted.image;
  if (view.widget) {
    image = QImage(view.widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const_cast<QWidget&>(*view.widget).render(&image, {}, {}, QWidget::DrawChildren);
  }
  if (image.isNull()) return false;
  qsizetype matching = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) matching += near(image.pixelColor(x, y));
  }
  return matching * 4 >= image.width() * image.height();
}

const ChartWidget& ChartOf(const QWidget& widget) {
  return static_cast<const ChartWidget&>(widget);
}

// What the chart paints for its back wall: a point inside the plot area, between the grid
// lines; and for its background: a corner.
struct ChartColours {
  QColor wall;
  QColor background;
};
ChartColours PaintedChartColours(const QWidget& widget) {
  const QImage image = const_cast<QWidget&>(widget).grab().toImage();
  const QRect plot = ChartOf(widget).PlotArea();
  const QPoint inside = plot.topLeft() + QPoint(plot.width() / 20 + 1, plot.height() / 20 + 1);
  return {image.pixelColor(inside), image.pixelColor(1, 1)};
}

using FontOf = std::function<QFont(const View& view)>;
using ColourOf = std::function<QColor(const View& view)>;

// The cases of a published font at `prefix` ("Font.", "Title.Font.").
std::vector<PropertyCase> FontCases(std::string_view owner, const std::string& prefix,
                                    const FontOf& font_of, const ColourOf& colour_of) {
  const auto font = [font_of](std::function<bool(const QFont&)> test) -> Shown {
    return [font_of, test](const TControl&, const View& view) { return test(font_of(view)); };
  };
  return {
      {owner,
       prefix + "Name",
       {{Text("DejaVu Serif"), font([](const QFont& f) { return f.family() == "DejaVu Serif"; })}},
       {}},
      {owner,
       prefix + "Size",
       {{Number(12), font([](const QFont& f) { return f.pixelSize() == 20; })}},
       {}},
      {owner,
       prefix + "Height",
       {{Number(-25), font([](const QFont& f) { return f.pixelSize() == 25; })}},
       {}},
      {owner,
       prefix + "Style",
       {{List({"fsBold", "fsItalic"}),
         font([](const QFont& f) { return f.bold() && f.italic(); })}},
       {}},
      {owner,
       prefix + "Color",
       {{Name("clRed"),
         [colour_of](const TControl&, const View& view) { return colour_of(view) == Qt::red; }}},
       {}},
  };
}

// The font and text colour of the control's widget, or those its caption was painted in.
QFont ShownFont(const View& view) {
  if (view.widget) return view.widget->font();
  return view.painted.drawn ? view.painted.drawn->font : QFont();
}

QColor TextColour(const View& view) {
  if (view.widget) return view.widget->palette().color(view.widget->foregroundRole());
  return view.painted.drawn ? view.painted.drawn->text_colour : QColor();
}

std::vector<PropertyCase> ControlCases() {
  const QColor orange(0x00, 0x80, 0xFF);  // 0x00FF8000 as 0x00BBGGRR

  std::vector<PropertyCase> cases = {
      {"TControl",
       "Left",
       {{Number(30), [](const TControl&, const View& v) { return ShownBounds(v).x() == 30; }}},
       {}},
      {"TControl",
       "Top",
       {{Number(40), [](const TControl&, const View& v) { return ShownBounds(v).y() == 40; }}},
       {}},
      {"TControl",
       "Width",
       {{Number(-20),
         [](const TControl& c, const View& v) {
           // The model keeps what the screen cannot show.
           const int shown = v.widget ? v.widget->width() : ShownBounds(v).width();
           return shown == 0 && c.Width() == -20;
         }},
        {Number(90), [](const TControl&, const View& v) { return ShownBounds(v).width() == 90; }}},
       {}},
      {"TControl",
       "Height",
       {{Number(33),
         [](const TControl&, const View& v) { return ShownBounds(v) == QRect(30, 40, 90, 33); }}},
       {}},
      {"TControl",
       "Visible",
       {{Name("false"),
         [](const TControl&, const View& v) {
           return v.widget ? v.widget->isHidden() : !v.painted.drawn;
         }},
        {Name("true"), [](const TControl&, const View& v) { return IsShown(v); }}},
       {}},
      {"TControl",
       "Cursor",
       {{Name("crSizeNS"),
         [](const TControl&, const View& v) {
           return v.cursor.own && v.cursor.shape == Qt::SizeVerCursor;
         }},
        {Name("crDefault"),
         [](const TControl&, const View& v) {
           // A window keeps a cursor of its own: the arrow.
           return v.cursor.window ? v.cursor.shape == Qt::ArrowCursor : !v.cursor.own;
         }}},
       {}},
      {"TControl",
       "Caption",
       {{Text("Größe"),
         [](const TControl&, const View& v) { return ShownText(v) == QStringLiteral("Größe"); }}},
       {}},
      {"TControl",
       "Text",
       {{Text("Größe"),
         [](const TControl&, const View& v) { return ShownText(v) == QStringLiteral("Größe"); }}},
       {}},
      {"TControl",
       "Color",
       {{Number(0x00FF8000),
         [orange](const TControl&, const View& v) { return PaintsColour(v, orange); }}},
       {}},
      {"TControl",
       "ParentFont",
       {{Name("true"),
         [](const TControl& c, const View& v) {
           return ShownFont(v).pixelSize() ==
                  WidgetPeer::Of(c.Parent())->Widget()->font().pixelSize();
         }}},
       [](TControl& control) { control.Font().SetSize(20); }},
  };
  for (PropertyCase& font : FontCases("TControl", "Font.", &ShownFont, &TextColour)) {
    cases.push_back(std::move(font));
  }
  return cases;
}

std::vector<PropertyCase> ClassCases() {
  // An earlier case leaves the chart a tall title; without it the plot area has room to show
  // its wall.
  const auto room_for_the_wall = [](TControl& c) {
    static_cast<TDBChart&>(c).Title().SetLines({});
  };
  std::vector<PropertyCase> cases = {
      {"TForm",
       "FormStyle",
       {{Name("fsStayOnTop"),
         [](const TControl&, const QWidget& w) {
           return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w.isVisible();
         }}},
       {}},
      {"TForm",
       "BorderIcons",
       {{List({"biSystemMenu"}),
         [](const TControl&, const QWidget& w) {
           const Qt::WindowFlags flags = w.windowFlags();
           return flags.testFlag(Qt::WindowCloseButtonHint) &&
                  !flags.testFlag(Qt::WindowMinimizeButtonHint) &&
                  !flags.testFlag(Qt::WindowMaximizeButtonHint) && w.isVisible();
         }}},
       {}},
      {"TLabel",
       "AutoSize",
       {{Name("true"),
         [](const TControl&, const View& v) {
           if (!v.painted.drawn) return false;
           const GraphicPeer::Drawn& drawn = *v.painted.drawn;
           return drawn.bounds.size() ==
                  QFontMetrics(drawn.font)
                      .boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, drawn.text)
                      .size();
         }}},
       [](TControl& control) {
         static_cast<TLabel&>(control).SetAutoSize(false);
         control.SetCaption("Auto");
         control.SetBounds(10, 10, 3, 3);
       }},
      {"TComboBox",
       "Items",
       {{List({"2", "4", "8"}),
         [](const TControl&, const QWidget& w) {
           const auto& combo = static_cast<const QComboBox&>(w);
           return combo.count() == 3 && combo.itemText(2) == "8";
         }}},
       {}},
      {"TComboBox",
       "ItemHeight",
       {{Number(24),
         [](const TControl&, const QWidget& w) {
           return static_cast<const QComboBox&>(w).view()->sizeHintForRow(0) == 24;
         }}},
       {}},
      {"TListBox",
       "ItemHeight",
       {{Number(20),
         [](const TControl&, const QWidget& w) {
           const auto& list = static_cast<const QListWidget&>(w);
           const QRect row = list.visualItemRect(list.item(1));
           return row.top() == 20 && row.height() == 20;
         }}},
       {}},
      {"TMemo",
       "Lines",
       {{List({"Memo1", "second line"}),
         [](const TControl&, const QWidget& w) {
           return static_cast<const QPlainTextEdit&>(w).toPlainText() == "Memo1\nsecond line";
         }}},
       {}},
      {"TPageControl",
       "ActivePage",
       {{Name("Second"),
         [](const TControl& c, const QWidget& w) {
           const TComponent* second = c.Owner()->FindComponent("Second");
           return static_cast<const TabFrame&>(w).currentWidget() ==
                  WidgetPeer::Of(static_cast<const TControl*>(second))->Widget();
         }}},
       {}},
      {"TPanel",
       "BevelOuter",
       {{Name("bvLowered"),
         [](const TControl&, const QWidget& w) {
           return static_cast<const QFrame&>(w).frameShadow() == QFrame::Sunken;
         }}},
       {}},
      {"TRadioButton",
       "Checked",
       {{Name("true"),
         [](const TControl&, const QWidget& w) {
           return static_cast<const QAbstractButton&>(w).isChecked();
         }}},
       {}},
      {"TSpeedButton",
       "Glyph",
       {{Text("ArrowUp.bmp"),
         [](const TControl&, const View& v) {
           // A flat button without a glyph or caption paints nothing over its parent.
           const QImage& image = v.painted.image;
           for (int y = 0; y < image.height(); ++y) {
             for (int x = 0; x < image.width(); ++x) {
               if (image.pixel(x, y) != image.pixel(0, 0)) return true;
             }
           }
           return false;
         }}},
       // Without a caption, only the glyph can make it paint.
       [](TControl& control) { control.SetCaption(""); }},
      {"TStatusBar",
       "SimpleText",
       {{Text("Left 41"),
         [](const TControl&, const QWidget& w) {
           return static_cast<const QLabel&>(w).text() == "Left 41";
         }}},
       {}},
      {"TStatusBar",
       "SimplePanel",
       {{Name("false"),
         [](const TControl&, const QWidget& w) {
           return static_cast<const QLabel&>(w).text().isEmpty();
         }}},
       [](TControl& control) { static_cast<TStatusBar&>(control).SetSimpleText("Left 41"); }},
      {"TDBChart",
       "Color",
       {{Number(0x00FF8000),
         [](const TControl&, const QWidget& w) {
           return PaintedChartColours(w).background == QColor(0x00, 0x80, 0xFF);
         }}},
       {}},
      {"TDBChart",
       "Title.Text",
       {{List({"Sales", "2024"}),
         [](const TControl&, const QWidget& w) {
           return ChartOf(w).Picture().title_lines == QStringList{"Sales", "2024"};
         }}},
       {}},
      {"TDBChart",
       "BackWall.Brush.Color",
       {{Name("clRed"),
         [](const TControl&, const QWidget& w) {
           return ChartOf(w).Picture().wall == QColor(Qt::red) &&
                  PaintedChartColours(w).wall == Qt::red;
         }}},
       room_for_the_wall},
      {"TDBChart",
       "BackWall.Brush.Style",
       {{Name("bsClear"),
         [](const TControl&, const QWidget& w) {
           const ChartColours painted = PaintedChartColours(w);
           return !ChartOf(w).Picture().wall && painted.wall == painted.background;
         }}},
       room_for_the_wall},
  };
  const auto title_font = [](const View& v) { return ChartOf(*v.widget).Picture().title_font; };
  const auto title_colour = [](const View& v) { return ChartOf(*v.widget).Picture().title_colour; };
  const auto legend_font = [](const View& v) { return ChartOf(*v.widget).Picture().legend_font; };
  const auto legend_colour = [](const View& v) {
    return ChartOf(*v.widget).Picture().legend_colour;
  };
  for (auto& font : FontCases("TDBChart", "Title.Font.", title_font, title_colour)) {
    cases.push_back(std::move(font));
  }
  for (auto& font : FontCases("TDBChart", "Legend.Font.", legend_font, legend_colour)) {
    cases.push_back(std::move(font));
  }
  return cases;
}

// Every published leaf property of `object`, dotted through its nested objects.
void CollectPaths(TObject& object, const std::string& prefix, std::vector<std::string>& paths) {
  for (TClass type = object.ClassType(); type; type = type->ClassParent()) {
    for (const PropInfo& property : type->Properties()) {
      if (const auto* nested = std::get_if<ObjectAccess>(&property.access)) {
        CollectPaths(nested->get(object), prefix + property.name + ".", paths);
      } else {
        paths.push_back(prefix + property.name);
      }
    }
  }
}

// Sets the property at `path` as the form-description reader would; a component is named by
// an identifier.
void SetProperty(TObject& object, std::string_view path, const PropertyValue& value,
                 const TComponent& form) {
  const size_t dot = path.find('.');
  const PropInfo* property = GetPropInfo(object.ClassType(), path.substr(0, dot));
  ASSERT_NE(property, nullptr) << path;
  if (dot != std::string_view::npos) {
    return SetProperty(std::get<ObjectAccess>(property->access).get(object), path.substr(dot + 1),
                       value, form);
  }
  if (const auto* component = std::get_if<ComponentAccess>(&property->access)) {
    return component->set(object, form.FindComponent(value.AsIdentifier()));
  }
  std::get<ValueAccess>(property->access).set(object, value);
}

class PublishedPropertiesOnQtTest : public ::testing::Test {
 protected:
  PublishedPropertiesOnQtTest() { SetResourceLookup(&formtweak::FindEmbeddedFile); }

  // A shown form holding one control of `type`, with what that class needs around it.
  TControl& Create(TClass type) {
    auto* form = new TForm(Application);
    form->SetName("Form");
    form->SetBounds(100, 200, 408, 332);
    form->Show();
    if (type == &TForm::StaticClassType()) return *form;
    TWinControl* parent = form;
    if (type == &TTabSheet::StaticClassType()) parent = Place(new TPageControl(form), *form);
    auto& control = *Place(static_cast<TControl*>(type->ComponentFactory()(form)), *parent);
    control.SetName("Control");
    if (auto* pages = dynamic_cast<TPageControl*>(&control)) {
      Place(new TTabSheet(form), *pages)->SetName("First");
      Place(new TTabSheet(form), *pages)->SetName("Second");
    } else if (auto* list = dynamic_cast<TListBox*>(&control)) {
      for (int i = 0; i < 30; ++i) list->Items().Add("Item" + std::to_string(i));
    } else if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
      combo->SetItemTexts({"1", "3"});
    }
    return control;
  }

  template <typename Control>
  static Control* Place(Control* control, TWinControl& parent) {
    control->SetBounds(10, 10, 200, 150);
    control->SetParent(&parent);
    return control;
  }

  static void Run(TControl& control, const std::string& path, const PropertyCase& each) {
    const std::string label = control.ClassName() + "." + path;
    if (each.prepare) each.prepare(control);
    for (const Step& step : each.steps) {
      ASSERT_TRUE(WidgetPeer::Of(&control) || GraphicPeer::Of(&control)) << label;
      EXPECT_FALSE(step.shown(control, ViewOf(control)))
          << label << " = " << step.value.Describe() << " was shown before it was set";
      SetProperty(control, path, step.value, *control.Owner());
      EXPECT_TRUE(step.shown(control, ViewOf(control))) << label << " = " << step.value.Describe();
    }
  }

  // The case or exemption of the nearest class in the control's chain; fails when none has one.
  void Check(TControl& control, const std::string& path) {
    for (TClass type = control.ClassType(); type; type = type->ClassParent()) {
      for (const PropertyCase& each : cases_) {
        if (each.owner == type->ClassName() && each.path == path) return Run(control, path, each);
      }
      for (const Exemption& exemption : kExemptions) {
        if (exemption.owner == type->ClassName() && exemption.path == path) return;
      }
    }
    ADD_FAILURE() << control.ClassName() << "." << path
                  << " is published but neither checked nor exempted";
  }

  ApplicationScope scope_{std::make_unique<QtBackend>(), "/opt/formtweak/bin/formtweak"};
  std::vector<PropertyCase> cases_ = [] {
    std::vector<PropertyCase> all = ClassCases();
    for (PropertyCase& each : ControlCases()) all.push_back(std::move(each));
    return all;
  }();
};

TEST_F(PublishedPropertiesOnQtTest, EveryPublishedPropertyShowsOnTheWidgetAtOnce) {
  std::vector<TClass> classes = {&TForm::StaticClassType()};
  // Components without a window (a timer, a popup menu) have no widget to show properties on.
  for (TClass type : StandardClasses()) {
    if (type->InheritsFrom(&TControl::StaticClassType())) classes.push_back(type);
  }
  for (TClass type : classes) {
    TControl& control = Create(type);
    std::vector<std::string> paths;
    CollectPaths(control, "", paths);
    for (const std::string& path : paths) Check(control, path);
  }
}

// State the screen shows that a form description does not set: the program sets it at run
// time (scrolling, language files).
struct RunTimeCase {
  const char* name;
  TClass type;
  std::function<void(TControl&)> change;
  ShownOnWidget shown;
};

TEST_F(PublishedPropertiesOnQtTest, StateSetAtRunTimeShowsOnTheWidgetAtOnce) {
  const RunTimeCase cases[] = {
      {"first visible row", &TListBox::StaticClassType(),
       [](TControl& c) { static_cast<TListBox&>(c).SetTopIndex(5); },
       [](const TControl&, const QWidget& w) {
         return static_cast<const QListWidget&>(w).verticalScrollBar()->value() == 5;
       }},
      {"series title", &TDBChart::StaticClassType(),
       [](TControl& c) { static_cast<TDBChart&>(c).AddSeries("North").SetTitle("Nord"); },
       [](const TControl&, const QWidget& w) {
         return ChartOf(w).Picture().series_titles == QStringList{"Nord"};
       }},
      {"column caption", &TListView::StaticClassType(),
       [](TControl& c) {
         auto& view = static_cast<TListView&>(c);
         view.AddColumn("Name");
         view.AddColumn("Size").SetCaption("Taille");
       },
       [](const TControl&, const QWidget& w) {
         const auto& tree = static_cast<const QTreeWidget&>(w);
         return tree.columnCount() == 2 && tree.headerItem()->text(0) == "Name" &&
                tree.headerItem()->text(1) == "Taille" && !tree.header()->isHidden();
       }},
  };
  for (const RunTimeCase& each : cases) {
    TControl& control = Create(each.type);
    each.change(control);
    EXPECT_TRUE(each.shown(control, *WidgetPeer::Of(&control)->Widget())) << each.name;
  }
}

}  // namespace
}  // namespace formlib::qt
