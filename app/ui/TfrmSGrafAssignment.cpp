// The main window's column assignment: the fields and their model, clicks on table cells, the
// tables' context menus, the marks in the tables, remembered settings, default and profiles.

#include "app/ui/TfrmSGraf.h"
#include "base/Counts.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "base/ui/ColourToQt.h"
#include "data/DataKeys.h"
#include "data/DataTable.h"
#include "data/ui/AssignmentPanel.h"
#include "data/ui/DataGrid.h"
#include "graph/CurveStyleModel.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/ui/GraphPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace plotwise {
namespace {

// The nineteen items are indexed as in the menus: item 0 applies the last setting, item 1 is the
// first row, and an item i from 2 upward is assignment field i - 2. Item 2 is X and items 3 to 18
// are Y1 to Y16. SetMenuCaption, PopupMenuCommand and ClearAssignment all use this count as their
// upper bound.
constexpr int kMenuItems = 19;  // "Poslední nastavení", first row, X, Y … Y16

// The button is checkable and not auto-raised, so a pressed mode stays visibly down. SetClickMode
// alone sets the checked state afterwards. The parent takes ownership, as with any Qt child.
QToolButton* PanelButton(const QString& name, const QString& text, const QString& hint,
                         QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(true);
    b->setAutoRaise(false);
    return b;
}

// Closes the profile box's Enter before the box itself acts on it: Enter stores the profile.
class EnterFilter : public QObject {
public:
    // The filter is a child of the profile box, so Qt deletes it together with the box.
    EnterFilter(QObject* parent, std::function<void()> onEnter)
        : QObject(parent), onEnter_(std::move(onEnter)) {}

protected:
    // Returning true for Return and Enter means the line edit and the combo box never see the key.
    // Every other event goes on to the base filter, which lets it through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter_;
};

// This text is shown in the profile box when nothing is typed. SaveProfile and the delete button
// leave it alone, so it never becomes a profile name.
const QString kProfilePlaceholder = QStringLiteral("Vyber profil - Select Profile");
// This text is shown after a successful store. SaveProfile refuses it as a name, so pressing Enter
// again does not store a profile called by this text.
const QString kProfileSaved = QStringLiteral("uloženo...");

}  // namespace

// ---------------------------------------------------------------------------------------------
// Controls

QWidget* TfrmSGraf::BuildAssignmentTools() {
    // Each table page has its own "last setting" button and its own filter button. The
    // PageControl4 handler below shows only the pair of the current page. The returned bar still
    // has to be placed by the caller.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelNastroje"));
    // A narrow window cuts the row off at the right instead of being held wide by it.
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    const QString lastSetHint = QStringLiteral("Poslední nastavení\r[Ctrl+A]");
    hbbtnLastSet = new QToolButton(bar);
    hbbtnLastSet->setObjectName(QStringLiteral("hbbtnLastSet"));
    hbbtnLastSet->setText(QStringLiteral("Poslední nastavení"));
    hbbtnLastSet->setToolTip(lastSetHint);
    connect(hbbtnLastSet, &QToolButton::clicked, this, [this] { hbbtnLastSetClick(); });
    // This button does the same as hbbtnLastSet: same text, same hint and the same handler.
    hbbtnLastSet2 = new QToolButton(bar);
    hbbtnLastSet2->setObjectName(QStringLiteral("hbbtnLastSet2"));
    hbbtnLastSet2->setText(QStringLiteral("Poslední nastavení"));
    hbbtnLastSet2->setToolTip(lastSetHint);
    connect(hbbtnLastSet2, &QToolButton::clicked, this, [this] { hbbtnLastSetClick(); });
    hbbtnLastSet2->hide();  // the button of the page "Tabulka 2"
    row->addWidget(hbbtnLastSet);
    row->addWidget(hbbtnLastSet2);
    // The row filter window, from either table's page.
    hbFiltruj = new QToolButton(bar);
    hbFiltruj->setObjectName(QStringLiteral("hbFiltruj"));
    hbFiltruj->setText(QStringLiteral("Filtrovat"));
    hbFiltruj->setToolTip(QStringLiteral("Filtrovat"));
    VrHyperButton2 = new QToolButton(bar);
    VrHyperButton2->setObjectName(QStringLiteral("VrHyperButton2"));
    VrHyperButton2->setText(QStringLiteral("Filtrovat"));
    VrHyperButton2->setToolTip(QStringLiteral("Filtrovat"));
    VrHyperButton2->hide();
    row->addWidget(hbFiltruj);
    row->addWidget(VrHyperButton2);
    // Page 0 shows the table 1 buttons and page 1 the table 2 buttons; any other page hides all
    // four. Before the first page change, the initial hide() calls give the same state as page 0.
    connect(PageControl4, &QTabWidget::currentChanged, this, [this](int page) {
        hbbtnLastSet->setVisible(page == 0);
        hbbtnLastSet2->setVisible(page == 1);
        hbFiltruj->setVisible(page == 0);
        VrHyperButton2->setVisible(page == 1);
    });

    // Click modes: a pressed panel decides what a plain click on table 1 does.
    pan1rdk =
        PanelButton(QStringLiteral("pan1rdk"), QStringLiteral("1řdk"),
                    QStringLiteral("1 řádek dat (Shift+Lclick)\r\rVyber první řádek s daty."), bar);
    const QString xyHint = QStringLiteral("osa X,Y (Ctrl+Lclick)\r\rVyber data pro osu X a Y");
    panX = PanelButton(QStringLiteral("panX"), QStringLiteral("X"), xyHint, bar);
    panY = PanelButton(QStringLiteral("panY"), QStringLiteral("Y"), xyHint, bar);
    panX2 = PanelButton(QStringLiteral("panX2"), QStringLiteral("X2"),
                        QStringLiteral("osa X2 (Ctrl+Shift+Lclick)\r\rVyber data pro osu X2 (čas)"),
                        bar);
    panLog = PanelButton(
        QStringLiteral("panLog"), QStringLiteral("LOG"),
        QStringLiteral("Logické stavy (Alt+Lclick)\r\rVyber data pro logické stavy (1/0)."), bar);
    // Clicking the mode that is already active turns it off. For example, panY pressed while
    // clickMode_ is XY gives None, and both panX and panY come up. panX and panY share XY, so
    // pressing either of them checks both.
    auto mode = [this](ClickMode m) {
        return [this, m] { SetClickMode(clickMode_ == m ? ClickMode::None : m); };
    };
    connect(pan1rdk, &QToolButton::clicked, this, mode(ClickMode::FirstRow));
    connect(panX, &QToolButton::clicked, this, mode(ClickMode::XY));
    connect(panY, &QToolButton::clicked, this, mode(ClickMode::XY));
    connect(panX2, &QToolButton::clicked, this, mode(ClickMode::Time));
    connect(panLog, &QToolButton::clicked, this, mode(ClickMode::Logic));
    for (QToolButton* b : {pan1rdk, panX, panY, panX2, panLog})
        row->addWidget(b);

    // Storing the current assignment as the default also refreshes the checkbox hint with the
    // stored lines.
    vrdefault = new QPushButton(QStringLiteral("Ulož Default"), bar);
    vrdefault->setObjectName(QStringLiteral("vrdefault"));
    vrdefault->setToolTip(QStringLiteral("Uloží defaultní nastavení / LED (default ON/OFF)"));
    connect(vrdefault, &QPushButton::clicked, this, [this] { vrdefaultClick(); });
    chbxDefault = new QCheckBox(QStringLiteral("Použít defaultní nastavení"), bar);
    chbxDefault->setObjectName(QStringLiteral("chbxDefault"));
    connect(chbxDefault, &QCheckBox::clicked, this, [this] { chbxDefaultClick(); });
    row->addSpacing(12);
    row->addWidget(vrdefault);
    row->addWidget(chbxDefault);

    cbxProfil = new QComboBox(bar);
    cbxProfil->setObjectName(QStringLiteral("cbxProfil"));
    // With NoInsert, Enter does not add the typed text as a box item. Profiles are stored only
    // through SaveProfile, and the list is then rebuilt from settings by ReloadProfileNames.
    cbxProfil->setEditable(true);
    cbxProfil->setInsertPolicy(QComboBox::NoInsert);
    cbxProfil->setMinimumContentsLength(22);
    // The filter sits on the line edit because key presses in an editable combo box arrive there.
    cbxProfil->lineEdit()->installEventFilter(
        new EnterFilter(cbxProfil, [this] { SaveProfile(cbxProfil->currentText()); }));
    // activated is sent only for a user's choice, so filling the list in ReloadProfileNames does
    // not load a profile.
    connect(cbxProfil, &QComboBox::activated, this,
            [this](int i) { LoadProfile(cbxProfil->itemText(i)); });
    bbtnsmazatProfil = new QToolButton(bar);
    bbtnsmazatProfil->setObjectName(QStringLiteral("bbtnsmazatProfil"));
    bbtnsmazatProfil->setText(QStringLiteral("X"));
    bbtnsmazatProfil->setToolTip(QStringLiteral("smazat profil"));
    connect(bbtnsmazatProfil, &QToolButton::clicked, this, [this] { bbtnsmazatProfilClick(); });
    row->addSpacing(12);
    row->addWidget(cbxProfil);
    row->addWidget(bbtnsmazatProfil);
    row->addStretch(1);

    // Added to the window, the Ctrl+A action works wherever the focus is inside it. Like both
    // buttons, it always reads slot 1.
    PosledniNastaveni = new QAction(this);
    PosledniNastaveni->setObjectName(QStringLiteral("PosledniNastaveni"));
    PosledniNastaveni->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(PosledniNastaveni, &QAction::triggered, this, [this] { hbbtnLastSetClick(); });
    addAction(PosledniNastaveni);
    return bar;
}

// t is 1 or 2, and the menu's actions are kept in menuItems[t - 1]. The cell lambda reads
// clickedCell_ when a command fires, not when the menu is built. Commands therefore act on the
// cell last clicked in that table, which AssignByClick records. The initial captions carry only
// the language text until SetMenuCaption adds values.
QMenu* TfrmSGraf::BuildTableMenu(int t) {
    auto* menu = new QMenu(this);
    menu->setObjectName(t == 1 ? QStringLiteral("PopupMenuNahled")
                               : QStringLiteral("PopupMenuNahled2"));
    auto& items = menuItems[static_cast<std::size_t>(t - 1)];
    const auto cell = [this, t] { return clickedCell_[static_cast<std::size_t>(t - 1)]; };
    for (int i = 0; i < kMenuItems; ++i) {
        QAction* a = menu->addAction(AssignmentMenuCaption(i, state_.languageCode));
        if (i == 0) a->setObjectName(QStringLiteral("Poslednnastaven%1").arg(t));
        connect(a, &QAction::triggered, this,
                [this, t, i, cell] { PopupMenuCommand(t, i, cell().x(), cell().y()); });
        items[static_cast<std::size_t>(i)] = a;
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(QStringLiteral("nuluj hodnoty"));
    clear->setObjectName(t == 1 ? QStringLiteral("nulujhodnoty1")
                                : QStringLiteral("nulujhodnoty2"));
    connect(clear, &QAction::triggered, this, [this] { ClearAssignment(); });
    // Only table 1's menu has the X2 entry, which toggles the clicked column as the time column.
    if (t == 1) {
        QAction* time = menu->addAction(QStringLiteral("X2"));
        time->setObjectName(QStringLiteral("X21"));
        connect(time, &QAction::triggered, this,
                [this, cell] { ToggleTimeColumnCommand(cell().x()); });
    }
    return menu;
}

void TfrmSGraf::ConnectAssignmentFields() {
    connect(assignmentPanel_, &AssignmentPanel::assignmentEdited, this,
            [this] { PaintAssignmentMarks(); });
    // Leaving a field names its value in the context menus: a curve in its table's menu, the
    // first row and X in both.
    connect(assignmentPanel_, &AssignmentPanel::menuFieldLeft, this, [this](int item) {
        if (item == 1 || item == 2) {
            const QString& value = item == 1 ? assignment_.firstRow : assignment_.x.column;
            SetMenuCaption(1, item, value);
            SetMenuCaption(2, item, value);
            return;
        }
        const AssignedColumn& y = assignment_.y[static_cast<std::size_t>(item - 3)];
        SetMenuCaption(y.source + 1, item, y.column);
    });
    connect(assignmentPanel_, &AssignmentPanel::bbtnGrafClicked, this, [this] { bbtnGrafClick(); });
    connect(assignmentPanel_, &AssignmentPanel::chbxRODClicked, this, [this] { chbxRODClick(); });
}

// ---------------------------------------------------------------------------------------------
// The model and the fields

void TfrmSGraf::SetAssignment(const Assignment& a) {
    // Every change in this file goes through here on an edited copy, so the fields and the table
    // marks always show the stored model.
    assignment_ = a;
    ShowAssignmentInFields();
}

void TfrmSGraf::ShowAssignmentInFields() {
    assignmentPanel_->ShowAssignment();
    PaintAssignmentMarks();
}

// Marks need both tables. While either table is in a bulk update, the marks stay as they were
// until the next call, since every field edit and assignment change calls this again.
void TfrmSGraf::PaintAssignmentMarks() {
    if (!table1_ || !table2_) return;
    if (table1_->inBulkUpdate() || table2_->inBulkUpdate()) return;
    table1_->setMarks(ComputeMarks(assignment_, 1, *table1_));
    table2_->setMarks(ComputeMarks(assignment_, 2, *table2_));
}

// Out-of-range indices, and actions not yet created by BuildTableMenu, are ignored.
void TfrmSGraf::SetMenuCaption(int t, int item, const QString& value) {
    if (t < 1 || t > 2 || item < 0 || item >= kMenuItems) return;
    QAction* a = menuItems[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(item)];
    if (a) a->setText(AssignmentMenuCaption(item, value, state_.languageCode));
}

// Item k + 2 holds curve k. This refreshes every curve in menu t, whatever table the curve's
// source is.
void TfrmSGraf::RefreshMenuCaptions(int t) {
    SetMenuCaption(t, 1, assignment_.firstRow);
    SetMenuCaption(t, 2, assignment_.x.column);
    for (int k = 1; k <= kCurveCount; ++k)
        SetMenuCaption(t, k + 2, assignment_.y[static_cast<std::size_t>(k - 1)].column);
}

// ---------------------------------------------------------------------------------------------
// Clicks and menu commands

void TfrmSGraf::SetClickMode(ClickMode mode) {
    clickMode_ = mode;
    pan1rdk->setChecked(mode == ClickMode::FirstRow);
    panX->setChecked(mode == ClickMode::XY);
    panY->setChecked(mode == ClickMode::XY);
    panX2->setChecked(mode == ClickMode::Time);
    panLog->setChecked(mode == ClickMode::Logic);
}

// The cell is recorded before anything else, so a menu opened afterwards acts on it even when the
// click changed nothing. Click modes apply only to table 1; table 2 passes None, so only the held
// keys decide there. On no change the method returns before the fields, marks or captions are
// touched.
void TfrmSGraf::AssignByClick(int t, int column, int row, Qt::KeyboardModifiers keys) {
    clickedCell_[static_cast<std::size_t>(t - 1)] = {column, row};
    if (t == 1) ShowFormulaBar(column, row);
    ClickKeys held;
    held.ctrl = keys.testFlag(Qt::ControlModifier);
    held.shift = keys.testFlag(Qt::ShiftModifier);
    held.alt = keys.testFlag(Qt::AltModifier);
    Assignment a = assignment_;
    const ClickOutcome out =
        plotwise::AssignByClick(a, t, column, row, held, t == 1 ? clickMode_ : ClickMode::None);
    if (!out.changed()) return;
    // The header freeze always goes to table 2, even for a click in table 1.
    if (out.fixedRows >= 0) table2_->freezeHeaderRows(out.fixedRows);
    SetAssignment(a);
    if (out.firstRowSet) SetMenuCaption(t, 1, a.firstRow);
    // A click can take a column from one field and give it to another. Both affected fields'
    // captions are refreshed, and -1 marks a side that did not happen.
    for (int f : {out.unassigned, out.assigned}) {
        if (f >= 0) SetMenuCaption(t, f + 2, a.field(f).column);
    }
}

void TfrmSGraf::PopupMenuCommand(int t, int item, int column, int row) {
    // The last setting does not depend on the clicked cell, so it runs even when the menu was
    // opened outside the cells.
    if (item == 0) {
        ApplyLastSetting();
        return;
    }
    if (column < 0 || row < 0) return;  // the menu was opened outside the cells
    Assignment a = assignment_;
    if (item == 1) {
        // The first row is stored as text, so a click on row 4 gives "4".
        a.firstRow = QString::number(row);
    } else if (item >= 2 && item < kMenuItems) {
        ToggleMenuField(a, item - 2, t, column);
    } else {
        return;
    }
    SetAssignment(a);
    // The caption is taken from the edited copy, which SetAssignment has just stored.
    SetMenuCaption(t, item, item == 1 ? a.firstRow : a.field(item - 2).column);
}

void TfrmSGraf::ToggleTimeColumnCommand(int column) {
    if (column < 0) return;
    Assignment a = assignment_;
    ToggleTimeColumn(a, column);
    SetAssignment(a);
}

// A fresh Assignment clears every field except lastRow and xFile2's column, which are carried
// over. All menu items of both tables, item 0 included, then go back to their captions without
// values.
void TfrmSGraf::ClearAssignment() {
    Assignment a;
    a.lastRow = assignment_.lastRow;
    a.xFile2.column = assignment_.xFile2.column;
    SetAssignment(a);
    for (int t = 1; t <= 2; ++t) {
        for (int item = 0; item < kMenuItems; ++item) {
            QAction* action =
                menuItems[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(item)];
            if (action) action->setText(AssignmentMenuCaption(item, state_.languageCode));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Remembered settings

RememberedSetting TfrmSGraf::CurrentRememberedSetting() const {
    // rowSpan is 0 when no end row was built. Otherwise it is end minus start, so rows 10 and 250
    // give 240. The axis entries follow the order Bottom, Left, Right, and the increment is stored
    // as text through FloatToStr. The path is made absolute only when a file name exists.
    RememberedSetting r;
    if (!state_.fileName1.isEmpty()) r.openFile = QFileInfo(state_.fileName1).absoluteFilePath();
    r.assignment = assignment_;
    r.firstRow = lastBuildRows_[0];
    r.rowSpan = lastBuildRows_[1] == 0 ? 0 : lastBuildRows_[1] - lastBuildRows_[0];
    const AxisId axes[] = {AxisId::Bottom, AxisId::Left, AxisId::Right};
    for (std::size_t i = 0; i < 3; ++i) {
        r.axes[i].minimum = chart_->minimum(axes[i]);
        r.axes[i].maximum = chart_->maximum(axes[i]);
        r.axes[i].increment = FloatToStr(chart_->increment(axes[i]));
        r.axes[i].minorTicks = chart_->minorTicks(axes[i]);
    }
    // Each curve keeps its secondary-axis flag and its legend title from the chart.
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        r.secondaryAxis[i] = curveStyles_.curve(k).secondaryAxis;
        r.legendTitles[i] = chart_->title(CurveSeries(k));
    }
    // The title texts as typed: ";" stands for a line break, which a settings line cannot hold.
    r.xAxisTitle = graphPage_->labedtOsax->text();
    r.yAxisTitle = graphPage_->labedtOsaY->text();
    r.y2AxisTitle = graphPage_->labedtosaY2->text();
    r.chartTitle = chart_->titleText().replace(u'\n', u';');
    r.limitsFiles = limits_.paths();
    return r;
}

void TfrmSGraf::SaveLastSetting(bool skip) {
    // skip is passed on unchanged to the settings helper.
    plotwise::SaveLastSetting(settings_, CurrentRememberedSetting(), skip);
}

void TfrmSGraf::ApplyLastSettingFrom(const RememberedSetting& r) {
    // A slot that holds no columns would only wipe the fields: it changes nothing, and says so.
    const Assignment& kept = r.assignment;
    // The setting has no columns when both X and every Y column are empty. First row and other
    // values do not count.
    const bool noColumns = kept.x.column.isEmpty() &&
                           std::all_of(kept.y.begin(), kept.y.end(),
                                       [](const AssignedColumn& y) { return y.column.isEmpty(); });
    if (noColumns) {
        // The tooltip repeats the panel text, so the whole message can be read.
        StatusPanel[3]->setText(
            QStringLiteral("Poslední nastavení: žádné uložené sloupce, pole zůstávají."));
        StatusPanel[3]->setToolTip(StatusPanel[3]->text());
        return;
    }
    // The setting is applied onto a copy of the current assignment, and only table 1's menu
    // captions are refreshed afterwards.
    Assignment a = assignment_;
    plotwise::ApplyLastSetting(r, a);
    SetAssignment(a);
    RefreshMenuCaptions(1);
}

void TfrmSGraf::ApplyLastSetting() {
    // This reads slot lastSettingSlot_. Item 0 of either context menu uses it without changing the
    // slot.
    ApplyLastSettingFrom(ReadRememberedSetting(settings_, lastSettingSlot_));
}

void TfrmSGraf::hbbtnLastSetClick() {
    // The button and Ctrl+A always use slot 1.
    lastSettingSlot_ = 1;
    ApplyLastSetting();
}

// ---------------------------------------------------------------------------------------------
// Default assignment and profiles

void TfrmSGraf::vrdefaultClick() {
    SaveDefaultAssignment(settings_, assignment_);
    chbxDefault->setToolTip(DefaultAssignmentLines(settings_).join(u'\n'));
}

void TfrmSGraf::chbxDefaultClick() {
    // The checkbox state is written to settings at once, with no separate save step.
    settings_.setBoolean(keys::DefaultAssignmentUse, chbxDefault->isChecked());
}

void TfrmSGraf::ReloadProfileNames() {
    // clear() drops the edit text, so the text is taken first and put back afterwards, or replaced
    // by the placeholder when it was empty.
    const QString text = cbxProfil->currentText();
    cbxProfil->clear();
    cbxProfil->addItems(settings_.names(keys::Profile));
    cbxProfil->setEditText(text.isEmpty() ? kProfilePlaceholder : text);
}

void TfrmSGraf::SaveProfile(const QString& typedName) {
    // Empty text, the placeholder and the "saved" text are not names and are ignored without a
    // message.
    if (typedName.isEmpty() || IsProfilePlaceholder(typedName) || typedName == kProfileSaved) {
        return;
    }
    if (auto problem = ProfileNameProblem(typedName, state_.languageCode)) {
        ShowMessageText(*problem);
        return;
    }
    // On a write failure the ini file's last error is shown, and the box keeps the typed name.
    if (!settings_.setNamedText(keys::Profile, ProfileKey(typedName), EncodeProfile(assignment_))) {
        ShowMessageText(state_.programIni->lastError());
        return;
    }
    // The changed background marks a stored profile: a fixed dark grey in dark mode, otherwise the
    // palette's tooltip background. LoadProfile sets it back.
    QPalette p = cbxProfil->palette();
    p.setColor(QPalette::Base,
               darkMode_ ? QColor(0x3F, 0x3F, 0x3F) : p.color(QPalette::ToolTipBase));
    cbxProfil->setPalette(p);
    cbxProfil->setEditText(kProfileSaved);
    // The reload keeps "uloženo..." as the edit text, because it reads the current text first.
    ReloadProfileNames();
}

void TfrmSGraf::LoadProfile(const QString& name) {
    // The background goes back to normal before decoding, so it is reset even when the decode
    // fails.
    QPalette p = cbxProfil->palette();
    p.setColor(QPalette::Base, darkMode_ ? QColor(0x3F, 0x3F, 0x3F) : QColor(Qt::white));
    cbxProfil->setPalette(p);
    Assignment a = assignment_;
    // The profile is decoded into a copy, so on failure the current assignment stays as it is.
    if (!DecodeProfile(settings_.namedText(keys::Profile, name), a)) return;
    SetAssignment(a);
}

void TfrmSGraf::bbtnsmazatProfilClick() {
    // Empty text and the placeholder are never deleted. After a delete the box shows the
    // placeholder, which the reload keeps.
    const QString name = ProfileKey(cbxProfil->currentText());
    if (name.isEmpty() || IsProfilePlaceholder(name)) return;
    settings_.removeNamed(keys::Profile, name);
    cbxProfil->setEditText(kProfilePlaceholder);
    ReloadProfileNames();
}

void TfrmSGraf::ShowMessageText(const QString& text) {
    // The warning box has a caption in the current language.
    ShowMessage(QMessageBox::Warning, text, Msg(MsgId::ErrorCaption, state_.languageCode));
}

}  // namespace plotwise
