#include "lumara/frmLumaraScore.h"

#include "charts/ChartFonts.h"
#include "core/MainDb.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "lumara/LumaraDay.h"
#include "platform/Recordset.h"
#include "units/Colors.h"
#include "units/Twips.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>

namespace lumara {
namespace {

constexpr units::OleColor Grey = 0xC0C0C0;
constexpr units::OleColor LightBlue = 0xFFE0C0;
constexpr units::OleColor White = 0xFFFFFF;

constexpr std::array<const char*, 11> Statements{
    "",
    "I slept well and woke refreshed. ",
    "I felt energetic most of the day. ",
    "I coped well with today's stresses. ",
    "I found ways to reward and comfort myself besides food.",
    "I was free from irritability.",
    "I was free of carbohydrate cravings.   ",
    "I felt clear-headed and able to concentrate. ",
    "I felt calm and free from anxiety. ",
    "I felt good about myself most of the time.",
    "I ate appropriate amounts of food throughout the day. "};

constexpr std::array<int, 11> StatementTops{0, 1365, 1875, 2385, 2820, 3405, 3915, 4350, 4935, 5370, 5895};
constexpr std::array<int, 11> RowTops{0, 1290, 1800, 2310, 2820, 3330, 3840, 4350, 4860, 5370, 5880};
constexpr std::array<int, 5> OptionLefts{195, 915, 1635, 2355, 3075};

void placeTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(units::twipsToPx(left, top, width, height));
}

void colour(QWidget* control, units::OleColor value)
{
    control->setAutoFillBackground(true);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, units::toQColor(value));
    control->setPalette(palette);
}

QFont font(bool bold = false) { return charts::designFont(QStringLiteral("MS Sans Serif"), 8.25, bold); }

QLabel* textPanel(const QString& name, const QString& caption, QWidget* parent, bool bold)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(font(bold));
    label->setWordWrap(true);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return label;
}

QPushButton* button(const char* name, const QString& caption, const QString& tip, QWidget* parent)
{
    auto* control = new QPushButton(caption, parent);
    control->setObjectName(QLatin1String(name));
    control->setToolTip(tip);
    control->setFont(font());
    return control;
}

// The window's own icon: a score sheet with a tick.
QIcon questionnaireIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkBlue, 2));
    painter.setBrush(units::toQColor(LightBlue));
    painter.drawRect(5, 3, 22, 26);
    painter.setPen(QPen(QColor(0, 128, 0), 3));
    painter.drawPolyline(QPolygon({QPoint(10, 16), QPoint(15, 22), QPoint(23, 9)}));
    return QIcon(picture);
}

} // namespace

QString frmLumaraScore::statement(int n) { return n >= 1 && n <= 10 ? QLatin1String(Statements[std::size_t(n)]) : QString(); }

frmLumaraScore::frmLumaraScore(const std::optional<QDate>& day, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLumaraScore"));
    setWindowTitle(QStringLiteral("Dolora Inventory"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(questionnaireIcon());
    setFont(font());
    setFixedSize(units::twipsToPx(7545, 7200));
    createControls();
    Form_Load(day);
}

frmLumaraScore::~frmLumaraScore() { closeDayRow(); }

void frmLumaraScore::createControls()
{
    // OK comes first in the tab order: the keys start there.
    cmdOK = button("cmdOK", QStringLiteral("&OK"), QStringLiteral("Click here to save your changes and close the window."),
                   this);
    placeTwips(cmdOK, 2745, 6600, 975, 375);
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"),
                       QStringLiteral("Click here to cancel your changes and close the window."), this);
    placeTwips(cmdCancel, 3825, 6600, 975, 375);
    lblHeader = textPanel(QStringLiteral("lblHeader"),
                          QStringLiteral("Assign a number from \"1\" to \"5\" to each statement below. The higher the "
                                         "number, the more accurately the statement describes you. For example, if "
                                         "you slept very poorly, enter a \"1\" for the first statement; if you slept "
                                         "very soundly, enter a \"5.\""),
                          this, false);
    placeTwips(lblHeader, 360, 120, 6975, 615);
    colour(lblHeader, Grey);
    createScaleHeader();
    for (int n = 1; n <= 10; ++n)
        createStatementRow(n);
    connect(cmdOK, &QPushButton::clicked, this, &frmLumaraScore::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLumaraScore::cmdCancel_Click);
}

void frmLumaraScore::createScaleHeader()
{
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("pnlScale"));
    placeTwips(header, 3315, 855, 4020, 315);
    colour(header, LightBlue);
    const struct {
        const char* caption;
        int left, width;
    } labels[] = {{"Not True", 75, 855}, {"Somewhat True", 1215, 1455}, {"Very True", 2955, 855}};
    for (const auto& l : labels) {
        QLabel* label = textPanel(QStringLiteral("lblScale"), QLatin1String(l.caption), header, true);
        label->setAlignment(Qt::AlignCenter);
        placeTwips(label, l.left, 45, l.width, 240);
        colour(label, Grey);
    }
}

void frmLumaraScore::createStatementRow(int n)
{
    const units::OleColor back = n % 2 ? LightBlue : White;
    const bool twoLines = n == 4 || n == 7 || n == 9 || n == 10;
    QLabel* text = textPanel(QStringLiteral("pnlQuestion%1").arg(n), statement(n), this, true);
    placeTwips(text, 360, StatementTops[std::size_t(n)], 3255, twoLines ? 435 : 285);
    colour(text, back);
    pnlQuestion[std::size_t(n)] = text;

    auto* row = new QFrame(this);
    row->setObjectName(QStringLiteral("pnlRow%1").arg(n));
    placeTwips(row, 3480, RowTops[std::size_t(n)], 4095, 525);
    colour(row, back);
    auto* group = new QButtonGroup(row);
    m_groups[std::size_t(n)] = group;
    for (int k = 0; k < 5; ++k) {
        auto* option = new QRadioButton(QString::number(k + 1), row);
        option->setObjectName(QStringLiteral("optQuestion%1_%2").arg(n).arg(k));
        option->setFont(font());
        placeTwips(option, OptionLefts[std::size_t(k)], 45, 735, 255);
        group->addButton(option, k);
        optQuestion[std::size_t(n)][std::size_t(k)] = option;
    }
    connect(group, &QButtonGroup::idClicked, this, [this, n](int index) { optQuestion_Click(n, index); });
}

void frmLumaraScore::Form_Load(const std::optional<QDate>& day)
{
    core::CenterForm(this);
    QString fields;
    for (int n = 1; n <= 10; ++n)
        fields += (n > 1 ? QStringLiteral(", ") : QString()) + QStringLiteral("Inventory%1").arg(n);
    m_dayRow = new platform::Recordset(core::MainDB(), this);
    // Without a date the filter matches no row.
    m_dayRow->setUpdateTable(QStringLiteral("lumara_journal"), {QStringLiteral("PersonID"), QStringLiteral("ThisDate")});
    const QString sql = QStringLiteral("SELECT PersonID, ThisDate, %1 FROM lumara_journal WHERE %2;")
                            .arg(fields, QLatin1String(DayCondition));
    if (!m_dayRow->open(sql, dayParams(day.value_or(QDate())), platform::Recordset::Type::Dynaset)
        || !m_dayRow->hasCurrent())
        return;
    for (int n = 1; n <= 10; ++n) {
        const int v = m_dayRow->field(QStringLiteral("Inventory%1").arg(n)).toInt();
        if (v >= 1 && v <= 5) {
            optQuestion[std::size_t(n)][std::size_t(v - 1)]->setChecked(true);
            optQuestion_Click(n, v - 1);
        }
    }
}

bool frmLumaraScore::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        Form_Activate();
    return QDialog::event(event);
}

// The keys start where the tab order puts them, on OK, at the first opening too: no control out of
// sight holds them, which a reader would hear without a name.
void frmLumaraScore::Form_Activate()
{
    if (!focusWidget())
        cmdOK->setFocus();
}

void frmLumaraScore::optQuestion_Click(int n, int index)
{
    for (int i = 0; i < 5; ++i) {
        QRadioButton* option = optQuestion[std::size_t(n)][std::size_t(i)];
        QFont f = option->font();
        f.setBold(i == index);
        option->setFont(f);
    }
}

// A store the data file refuses is told and keeps the window with what was chosen, for OK again or
// Cancel.
void frmLumaraScore::cmdOK_Click()
{
    if (m_dayRow && m_dayRow->hasCurrent() && m_dayRow->edit()) {
        for (int n = 1; n <= 10; ++n) {
            // A statement left unchosen keeps what is stored.
            const int chosen = m_groups[std::size_t(n)]->checkedId();
            if (chosen >= 0)
                m_dayRow->setField(QStringLiteral("Inventory%1").arg(n), chosen + 1);
        }
        core::UserSave save({QStringLiteral("frmLumaraScore"), QStringLiteral("cmdOK_Click")});
        if (!m_dayRow->update()) {
            const platform::DbError failure = m_dayRow->lastError();
            m_dayRow->cancelUpdate();
            save.refuse(failure);
            return;
        }
    }
    closeDayRow();
    accept();
}

void frmLumaraScore::cmdCancel_Click()
{
    closeDayRow();
    reject();
}

void frmLumaraScore::closeDayRow()
{
    if (!m_dayRow)
        return;
    m_dayRow->cancelUpdate();
    m_dayRow->close();
}

} // namespace lumara
