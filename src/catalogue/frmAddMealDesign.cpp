// The food picker's controls: their places (pixels at 96 dpi; the servings selector in the
// design's twips), captions and wiring.

#include "catalogue/frmAddMeal.h"

#include "core/DesktopHelpers.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/WindowHelpers.h"
#include "journal/NutrientModel.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Paths.h"
#include "platform/TabArrows.h"
#include "units/Twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace catalogue {
namespace {

// The servings box left of the grid holds a value such as "2.333" whole.
constexpr int ServingsBoxWidth = 46;
// 30 + 46 + 18 = 94: the servings box starts at 30, its 16-pixel selector button follows directly,
// and two pixels are left free before the grid.
constexpr int GridLeft = 30 + ServingsBoxWidth + 18;
constexpr int GridTop = 34;
// The right edge of the pages' rows: room for the sort combo's longest choice, "Food Description".
constexpr int PageRight = 577;
// 577 - 94 = 483 pixels, also the width of the alphabet bar and of the description panels under
// the grids.
constexpr int GridWidth = PageRight - GridLeft;
constexpr int GridHeight = 204;
// 34 + 204 + 4 = 242, the top of the row beneath the grid on both pages.
constexpr int UnderGridTop = GridTop + GridHeight + 4;

// Captions that no code needs to find again are made without a name; the parent owns the label in
// either case.
QLabel* label(QWidget* parent, const QString& text, const QRect& place, const QString& name = {})
{
    auto* shown = new QLabel(text, parent);
    shown->setGeometry(place);
    shown->setObjectName(name);
    return shown;
}

// Returns the widget it was given, with its own type, so that a control can be created, named,
// placed and stored in its member in one expression.
template <class Widget>
Widget* placed(Widget* widget, const QString& name, const QRect& place)
{
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

// Left, top, width and height are converted one by one, so the right and bottom edges follow from
// the converted size, not from a conversion of their own.
QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(units::twipsToPx(left), units::twipsToPx(top), units::twipsToPx(width), units::twipsToPx(height));
}

// Reached by Tab; a click leaves the focus in the list or the servings box.
QToolButton* toggleButton(QWidget* parent, const QString& name, const QRect& place)
{
    auto* button = placed(new QToolButton(parent), name, place);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}


// The sort list's choices are wider than its box. Qt makes a combo's list when it is first asked
// for, so its width is set just before it first drops down rather than with the window, which
// made the list at every opening of the picker.
class SortListCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        view()->setMinimumWidth(200);
        QComboBox::showPopup();
    }
};

// A shipped picture never changes: read from disk once, not at every opening of the picker.
QPixmap servingPicture(const char* name)
{
    // The full path serves as the cache key, so pictures from different places can't be mistaken
    // for each other.
    const QString path = platform::Paths::shippedFile(QLatin1String(name));
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    // A picture that fails to load isn't cached: the caller gets a null pixmap, its button shows
    // no icon, and the next opening tries the disk again.
    if (picture.load(path))
        QPixmapCache::insert(path, picture);
    return picture;
}

} // namespace

// The order matters. The data sources come first because buildGrid binds each grid to one;
// buildFrame makes the tab widget whose pages the next two calls fill; the selector follows the
// tab widget, so that as a later child of the window it lies above it. Wiring and tab order come
// last, since they use controls from all the earlier steps.
void frmAddMeal::buildControls()
{
    setObjectName(QStringLiteral("frmAddMeal"));
    setWindowTitle(tr("Add a Food or Meal to Your Journal"));
    setFixedSize(units::twipsToPx(9075), units::twipsToPx(6060));
    datMealsList = new platform::DataSource(core::MainDB(), this);
    datMealsList->setObjectName(QStringLiteral("datMealsList"));
    datMealsSearch = new platform::DataSource(core::MainDB(), this);
    datMealsSearch->setObjectName(QStringLiteral("datMealsSearch"));
    datMealGroups = new platform::DataSource(core::MainDB(), this);
    datMealGroups->setObjectName(QStringLiteral("datMealGroups"));
    datMealGroups->setReadOnly(true);
    buildFrame();
    buildListPage(SSTab1->widget(0));
    buildSearchPage(SSTab1->widget(1));
    buildServingsSelector();
    connectControls();
    setTabOrder();
}

// The frame's boxes, the page's controls (the servings box, its selector button and "+" right
// after the list, whose Ctrl+Tab leads there), then the buttons under the pages.
void frmAddMeal::setTabOrder()
{
    // The row controls and the letters are chained although they start hidden: Qt passes over
    // hidden widgets when Tab is pressed, so the chain needn't change as they come and go.
    QList<QWidget*> order{txtDate, cmdDate, cboMealType, SSTab1, cboRecordTypeMeals, cboMealGroups, cboSort,
                          grdMealsList, txtServ[0], cmdServ[0], cmdSelectFood[0], cmdAplha};
    for (QToolButton* letter : pshAplha)
        order << letter;
    order << txtFind << cmdFindFirst << cmdTipsExercises << grdMealsSearch << txtServ[1] << cmdServ[1] << cmdSelectFood[1]
          << cmdSelectClose << cmdNewMeal << cmdOK;
    core::chainTabOrder(order);
}

// The servings selector, shown under a page's servings box, follows its "..." button: the whole
// servings, the fractions, its close button, then the page's "+".
void frmAddMeal::chainServingsSelector(int index)
{
    // There is one selector for both pages, so its place in the chain has to be set for the page
    // it is opened on. For page 1 the order runs from cmdServ[1] through the wholes (buttons 7 to
    // 13), the fractions (0 to 6) and the close button to cmdSelectFood[1].
    QList<QWidget*> order{cmdServ[index]};
    for (std::size_t i = 7; i < pshServings.size(); ++i)
        order << pshServings[i];
    for (std::size_t i = 0; i < 7; ++i)
        order << pshServings[i];
    order << pnlServingsClose << cmdSelectFood[index];
    core::chainTabOrder(order);
}

// Builds what lies outside the pages, plus the tab widget with two empty pages. These controls are
// children of the window itself and keep their places whichever page is shown.
void frmAddMeal::buildFrame()
{
    lblDate = label(this, tr("Date:"), {8, 11, 34, 16}, QStringLiteral("lblDate"));
    // Room for the longest short date of a locale.
    txtDate = placed(new QLineEdit(this), QStringLiteral("txtDate"), {44, 8, 94, 22});
    cmdDate = placed(new QPushButton(QStringLiteral("..."), this), QStringLiteral("cmdDate"), {140, 8, 24, 22});
    cmdDate->setToolTip(tr("Choose a date"));
    cmdDate->setAutoDefault(false); // a Return in the picker's boxes opens no date picker
    SSPanel1 = label(this, tr("Meal Type:"), {8, 39, 64, 16}, QStringLiteral("SSPanel1"));
    cboMealType = placed(new QComboBox(this), QStringLiteral("cboMealType"), {74, 36, 120, 22});
    SSPanel7 = placed(new QFrame(this), QStringLiteral("SSPanel7"), {8, 62, 186, 1});
    SSPanel7->setFrameShape(QFrame::HLine);
    SSPanel8 = placed(new QFrame(this), QStringLiteral("SSPanel8"), {8, 64, 186, 1});
    SSPanel8->setFrameShape(QFrame::HLine);
    lblHeader = label(this,
                      tr("You can add multiple food entries to your Journal without closing this window.  Simply "
                         "click the button that appears next to your selected item (or double-click the item) to "
                         "add it to your Journal."),
                      {206, 6, 391, 58}, QStringLiteral("lblHeader"));
    lblHeader->setWordWrap(true);
    lblHeader->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SSTab1 = placed(new QTabWidget(this), QStringLiteral("SSTab1"), {8, 70, 589, 294});
    platform::keepTabArrowsForTheMouse(*SSTab1);
    // The pages are made without a parent because addTab takes them over. The order of the two
    // addTab calls fixes the page numbers: 0 for the list and 1 for the search, the same index
    // that picks from cmdSelectFood, txtServ and cmdServ.
    auto* listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("SSTab1Page0"));
    auto* searchPage = new QWidget;
    searchPage->setObjectName(QStringLiteral("SSTab1Page1"));
    SSTab1->addTab(listPage, tr(" Find Food by Group/List   "));
    SSTab1->addTab(searchPage, tr("  Find Food by Name Search    "));
    cmdSelectClose = placed(new QPushButton(tr("&Add + Close"), this), QStringLiteral("cmdSelectClose"),
                            {8, 372, 104, 26});
    cmdNewMeal = placed(new QPushButton(tr("&New Food..."), this), QStringLiteral("cmdNewMeal"), {393, 372, 104, 26});
    cmdOK = placed(new QPushButton(tr("&Close"), this), QStringLiteral("cmdOK"), {503, 372, 94, 26});
    cmdTemp = placed(new QPushButton(this), QStringLiteral("cmdTemp"), {0, 0, 1, 1});
    // In a dialog, Qt makes push buttons auto-default, so Return pressed in a text box would click
    // one of them. Each push button in this window turns that off; a new one has to do the same,
    // or Return while typing servings could close the window or add a food.
    cmdOK->setAutoDefault(false);
    cmdNewMeal->setAutoDefault(false);
    cmdSelectClose->setAutoDefault(false);
    cmdTemp->setAutoDefault(false);
    cmdTemp->setFlat(true);
    cmdTemp->setFocusPolicy(Qt::NoFocus); // no stop, nor a click's: a reader would hear a nameless button
}

void frmAddMeal::buildListPage(QWidget* page)
{
    label(page, tr("List:"), {6, 9, 28, 16});
    cboRecordTypeMeals = placed(new QComboBox(page), QStringLiteral("cboRecordTypeMeals"), {34, 6, 150, 22});
    label(page, tr("Food Group:"), {190, 9, 76, 16});
    cboMealGroups = placed(new QComboBox(page), QStringLiteral("cboMealGroups"), {266, 6, 146, 22});
    label(page, tr("Sort:"), {420, 9, 30, 16});
    // The combo ends at PageRight like the grid below it, which leaves it 577 - 448 = 129 pixels.
    // SortListCombo makes the dropped list wider than that.
    cboSort = placed(new SortListCombo(page), QStringLiteral("cboSort"), {448, 6, PageRight - 448, 22});
    grdMealsList = buildGrid(page, datMealsList, QStringLiteral("grdMealsList"));
    grdMealsList->setAccessibleName(tr("Food List"));
    cmdAplha = placed(new QPushButton(tr("A - Z  >>"), page), QStringLiteral("cmdAplha"), {4, UnderGridTop, 70, 24});
    cmdAplha->setAutoDefault(false);
    fraAlpha = placed(new QFrame(page), QStringLiteral("fraAlpha"), {GridLeft, UnderGridTop, GridWidth, 24});
    // 483 pixels over 26 letters is about 18.58 each, so the width is kept as a fraction and
    // rounded only at the edges.
    const double width = double(GridWidth) / pshAplha.size();
    for (int i = 0; i < int(pshAplha.size()); ++i) {
        // Each width is the difference of two rounded edges, so a letter starts exactly where the
        // one before it ends. The first runs from 0 to 18 and the second from 18 to 37, 18 and 19
        // pixels wide. Rounding the width once for all letters would leave a gap at the end of the
        // bar.
        const QRect place(int(i * width), 0, int((i + 1) * width) - int(i * width), 24);
        pshAplha[i] = toggleButton(fraAlpha, QStringLiteral("pshAplha%1").arg(i), place);
        pshAplha[i]->setText(QString(QChar(u'A' + i)));
        // Undoes the checkable state set by toggleButton: a letter is a plain push and doesn't
        // stay down.
        pshAplha[i]->setCheckable(false);
    }
    fraAlpha->hide();
    // Takes the same rectangle as the alphabet bar, which starts hidden. The panel is created
    // later and so lies on top, which means the bar can be seen only while this panel is hidden.
    pnlFoodDesc1 = label(page, QString(), {GridLeft, UnderGridTop, GridWidth, 24}, QStringLiteral("pnlFoodDesc1"));
    pnlFoodDesc1->setFrameShape(QFrame::StyledPanel);
    pnlFoodDesc1->setFrameShadow(QFrame::Sunken);
    buildRowControls(page, 0);
}

// Mirrors the list page: the grid, the description panel and the row controls have the same
// places, with index 1 for the row controls. The row above the grid holds the search text and its
// buttons instead of the three lists.
void frmAddMeal::buildSearchPage(QWidget* page)
{
    label(page, tr("Find:"), {6, 9, 32, 16});
    txtFind = placed(new QLineEdit(page), QStringLiteral("txtFind"), {40, 6, 298, 22});
    cmdFindFirst = placed(new QPushButton(tr("&Search Now"), page), QStringLiteral("cmdFindFirst"), {346, 5, 110, 24});
    cmdTipsExercises = placed(new QPushButton(tr("    &Tips..."), page), QStringLiteral("cmdTipsExercises"),
                              {PageRight - 113, 5, 113, 24});
    cmdTipsExercises->setToolTip(tr("Click here to get tips for searching the food list"));
    cmdFindFirst->setAutoDefault(false);
    cmdTipsExercises->setAutoDefault(false);
    grdMealsSearch = buildGrid(page, datMealsSearch, QStringLiteral("grdMealsSearch"));
    grdMealsSearch->setAccessibleName(tr("Foods Found"));
    pnlFoodDesc2 = label(page, QString(), {GridLeft, UnderGridTop, GridWidth, 24}, QStringLiteral("pnlFoodDesc2"));
    pnlFoodDesc2->setFrameShape(QFrame::StyledPanel);
    pnlFoodDesc2->setFrameShadow(QFrame::Sunken);
    buildRowControls(page, 1);
    // The frame belongs to the window, not to the search page, so switching pages doesn't affect
    // it.
    SSFrame9 = placed(new QFrame(this), QStringLiteral("SSFrame9"), {-400, -400, 120, 40});
    cmdFind = placed(new QPushButton(tr("&Find Next"), SSFrame9), QStringLiteral("cmdFind"), {4, 4, 100, 24});
    cmdFind->setAutoDefault(false);
    SSFrame9->hide();
}

// Makes one page's set of row controls, which fit side by side in the strip left of the grid: "+"
// from 4 to 28, the servings box from 30 to 76 and the selector button from 76 to 92. Their top of
// 0 is a placeholder, as they have to stand beside a grid row, and they stay hidden until there is
// one.
void frmAddMeal::buildRowControls(QWidget* page, int index)
{
    cmdSelectFood[index] = placed(new QToolButton(page), QStringLiteral("cmdSelectFood%1").arg(index), {4, 0, 24, 20});
    cmdSelectFood[index]->setText(QStringLiteral("+"));
    cmdSelectFood[index]->setToolTip(tr("Click here to add this item to your Journal"));
    // The box starts at "1", so a food picked without touching it is added as one serving.
    // AddPickedFoods reads this text directly.
    txtServ[index] = placed(new QLineEdit(QStringLiteral("1"), page), QStringLiteral("txtServ%1").arg(index),
                            {30, 0, ServingsBoxWidth, 18});
    txtServ[index]->setAlignment(Qt::AlignRight);
    txtServ[index]->setAccessibleName(tr("Servings"));
    cmdServ[index] = placed(new QToolButton(page), QStringLiteral("cmdServ%1").arg(index),
                            {30 + ServingsBoxWidth, 0, 16, 18});
    cmdServ[index]->setText(QStringLiteral("..."));
    cmdServ[index]->setToolTip(tr("Click here to choose the servings from a selector"));
    cmdSelectFood[index]->hide();
    txtServ[index]->hide();
    cmdServ[index]->hide();
    core::installInputRules(txtServ[index], core::InputRule::SelectAll | core::InputRule::KeypadDecimal);
    // Qt calls the filter installed last first, so the window's eventFilter sees the box's keys
    // and focus changes ahead of filters installed before it.
    txtServ[index]->installEventFilter(this);
}

// The button index carries the meaning: 0 to 6 are fractions and 7 to 13 whole servings. The
// pictures, the tips and the fraction buttons run in parallel, so a change to one list has to be
// made in the others and wherever a button's index is turned into an amount.
void frmAddMeal::buildServingsSelector()
{
    static const char* const pictures[] = {"serving_1_8.gif", "serving_1_5.gif", "serving_1_4.gif", "serving_1_3.gif",
                                           "serving_1_2.gif", "serving_2_3.gif", "serving_3_4.gif"};
    static const char* const tips[] = {"1/8", "1/5", "1/4", "1/3", "1/2", "2/3", "3/4"};
    // A child of the window rather than of a page, because both pages share it.
    fraServings = placed(new QFrame(this), QStringLiteral("fraServings"), twipsRect(0, 0, 3765, 1320));
    fraServings->setFrameShape(QFrame::Box);
    fraServings->setAutoFillBackground(true);
    pnlServings = label(fraServings, tr("Serving Selector"), twipsRect(45, 45, 3675, 270), QStringLiteral("pnlServings"));
    pnlServings->setAlignment(Qt::AlignCenter);
    pnlServings->setAutoFillBackground(true);
    // Lies over the right end of the title label, so it must be created after the label to be on
    // top and receive the clicks.
    pnlServingsClose = placed(new QToolButton(fraServings), QStringLiteral("pnlServingsClose"), twipsRect(3435, 45, 255, 255));
    pnlServingsClose->setText(QStringLiteral("x"));
    pnlServingsClose->setAutoRaise(true);
    pnlServingsClose->setAutoFillBackground(true);
    // The columns are 495 twips apart and the buttons 480 wide, leaving a gap of 15 twips, one
    // pixel at 96 dpi.
    static const double lefts[] = {150, 645, 1140, 1635, 2130, 2625, 3120};
    for (int i = 0; i < 14; ++i) {
        const bool whole = i >= 7;
        // Both rows use the same seven columns, with the whole servings above the fractions.
        // Button 9 is whole: 9 % 7 = 2 puts it at 1140 in the upper row with the text "2". Button
        // 2 stands right below it with the picture and tip for 1/4.
        const QRect place = twipsRect(lefts[i % 7], whole ? 390 : 885, 480, 315);
        pshServings[i] = toggleButton(fraServings, QStringLiteral("pshServings%1").arg(i), place);
        if (whole) {
            pshServings[i]->setText(QString::number(i - 7));
            continue;
        }
        pshServings[i]->setIcon(QIcon(servingPicture(pictures[i])));
        pshServings[i]->setIconSize(QSize(24, 16));
        // The button has a picture and no text, so the tip is what spells the fraction out.
        pshServings[i]->setToolTip(QLatin1String(tips[i]));
    }
    fraServings->hide();
}

// Both pages get the same columns under the same names, which lets AddPickedFoods read either grid
// with one piece of code. The grid is for choosing alone: updating and deleting are switched off.
platform::DataGrid* frmAddMeal::buildGrid(QWidget* page, platform::DataSource* source, const QString& name)
{
    auto* grid = placed(new platform::DataGrid(page), name, {GridLeft, GridTop, GridWidth, GridHeight});
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    grid->setDataSource(source);
    grid->installEventFilter(this);
    // Must stay the first column, since the id of a picked food is read from column 0. It is
    // hidden, so the user never sees the id.
    grid->columns().add(platform::GridColumnProps::make(QStringLiteral("MealID"), QStringLiteral("MealID"),
                                              QStringLiteral("MealID"), 0))
        .setVisible(false);
    // Wide enough for the catalogue's serving texts ("1 oz, about 23 nuts (28 g)"); a longer text
    // of the user's own, or a long name, ends in "...".
    grid->columns().add(platform::GridColumnProps::make(QStringLiteral("Servings"), tr("Servings"), ServingsShownField, 2600))
        .setElided(true);
    grid->columns().add(
        platform::GridColumnProps::make(QStringLiteral("Description"), tr("Food Description"), QStringLiteral("MealDesc"), 3600))
        .setElided(true);
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        auto& column = grid->columns().add(platform::GridColumnProps::make(QStringLiteral("Nut%1").arg(slot),
                                                                 QStringLiteral("Field %1").arg(slot), {}, 900));
        column.setAlignment(Qt::AlignRight);
    }
    return grid;
}

void frmAddMeal::connectControls()
{
    // Closing is always a reject, even after foods were added: each pick has already been handed
    // to the link, so the dialog's result carries nothing.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::reject);
    // A refused check keeps the window open on the box to correct.
    connect(cmdSelectClose, &QPushButton::clicked, this, [this] {
        if (AddPickedFoods())
            reject();
    });
    connect(cmdNewMeal, &QPushButton::clicked, this, &frmAddMeal::cmdNewMeal_Click);
    connect(cmdDate, &QPushButton::clicked, this, [this] { core::ShowCalendar(txtDate); });
    connect(cmdAplha, &QPushButton::clicked, this, &frmAddMeal::cmdAplha_Click);
    connect(cmdFindFirst, &QPushButton::clicked, this, &frmAddMeal::cmdFindFirst_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmAddMeal::cmdFind_Click);
    connect(cmdTipsExercises, &QPushButton::clicked, this, [this] { core::ShowHelp(this, false, 76); });
    // Any edit of the search text, typed or set by code, marks the next search to start from the
    // top again.
    connect(txtFind, &QLineEdit::textChanged, this, [this] { FindFromTop = true; });
    // Connected only now, after the pages were added: adding the first page to a tab widget
    // already emits currentChanged, and SSTab1_Click would have run on a half-built window.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmAddMeal::SSTab1_Click);
    // The combos use activated, which Qt emits for the user's choice and not when code fills a
    // list or sets its index. Filling the lists therefore triggers no query, and code that changes
    // a choice has to refresh the food list itself.
    connect(cboRecordTypeMeals, &QComboBox::activated, this, &frmAddMeal::cboRecordTypeMeals_Click);
    connect(cboMealGroups, &QComboBox::activated, this, &frmAddMeal::BuildFoodListQuery);
    connect(cboSort, &QComboBox::activated, this, &frmAddMeal::cboSort_Click);
    connect(pnlServingsClose, &QToolButton::clicked, fraServings, &QWidget::hide);
    // The page index is captured by value, so each button keeps its own page after the loop has
    // ended.
    for (int index = 0; index < 2; ++index) {
        connect(cmdSelectFood[index], &QToolButton::clicked, this, [this, index] { cmdSelectFood_Click(index); });
        connect(cmdServ[index], &QToolButton::clicked, this, [this, index] { cmdServ_Click(index); });
    }
    // The position is passed on as the letter: 0 for A, 25 for Z.
    for (int i = 0; i < int(pshAplha.size()); ++i)
        connect(pshAplha[i], &QToolButton::clicked, this, [this, i] { pshAplha_Click(i); });
    for (int i = 0; i < int(pshServings.size()); ++i)
        connect(pshServings[i], &QToolButton::clicked, this, [this, i] { pshServings_Click(i); });
    core::installInputRules(txtDate, core::TextBoxRules);
    core::installInputRules(txtFind, core::InputRule::SelectAll);
    txtFind->installEventFilter(this);
}

} // namespace catalogue
