// Opens the food picker on a temporary copy of the shipped data file, as the journal opens it.
//   picker_demo [--search words] [--row n] [--selector] [--alpha]
// --search shows the search page with the results for the words; --row clicks the n-th shown row;
// --selector opens the servings selector beside it; --alpha shows the alphabet bar.

#include "catalogue/frmAddMeal.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/NutrientLoaders.h"
#include "platform/DataGrid.h"
#include "platform/GridGeometry.h"
#include "platform/Paths.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

// Prints what a real writer of food rows would store.
class PrintingLink : public catalogue::FoodPickerLink {
public:
    QString callerName() const override { return QStringLiteral("frmDiary"); }
    void setAddRecCancelled(bool cancelled) override { cancelled_ = cancelled; }
    bool addRecCancelled() const override { return cancelled_; }
    bool addRecMeal(const QString& binding, const catalogue::PickedFood& food) override
    {
        std::printf("%s: food %s, %s servings on %s\n", qPrintable(binding), qPrintable(food.mealId),
                    qPrintable(food.servings), qPrintable(food.date));
        return true;
    }
    void addNewFood(catalogue::frmAddMeal&) override {}

private:
    bool cancelled_ = true;
};

bool openDemoData(const QString& folder)
{
    platform::Paths::setDataDir(folder);
    const QString target = core::mainDbFile();
    if (!QFile::copy(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")), target))
        return false;
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    return core::openMainDB().ok() && journal::LoadNutrientList() && journal::FillSelectedNutrientsArray();
}

void clickRow(platform::DataGrid* grid, int row)
{
    const QPointF point = platform::GridGeometry(*grid).cellRect(row, 2).center();
    const QPointF global = grid->viewport()->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QApplication::sendEvent(grid->viewport(), &release);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("picker_demo"));
    units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("search"), QStringLiteral("Search for the words."), QStringLiteral("words")});
    parser.addOption({QStringLiteral("row"), QStringLiteral("Click a shown row."), QStringLiteral("row")});
    parser.addOption({QStringLiteral("selector"), QStringLiteral("Open the servings selector.")});
    parser.addOption({QStringLiteral("alpha"), QStringLiteral("Show the alphabet bar.")});
    parser.process(app);

    QTemporaryDir folder;
    if (!folder.isValid() || !openDemoData(folder.path())) {
        std::fprintf(stderr, "The demo's data file could not be prepared.\n");
        return 1;
    }
    core::MainState& state = core::mainState();
    state.CurrentPersonID = QStringLiteral("1");
    state.BackColor = 0xFFE0C0;
    core::options().LastRecordTypeMeals = -1;
    core::options().FoodSortOrder = QStringLiteral("0");

    PrintingLink link;
    catalogue::FoodPickerSetup setup;
    setup.bindingName = QStringLiteral("datMeals");
    setup.date = QDate(2026, 3, 9);
    setup.mealTypeID = 3;
    catalogue::frmAddMeal picker(link, setup);
    picker.show();
    QTimer::singleShot(100, &picker, [&] {
        int page = 0;
        if (parser.isSet(QStringLiteral("search"))) {
            page = 1;
            picker.SSTab1->setCurrentIndex(1);
            picker.txtFind->setText(parser.value(QStringLiteral("search")));
            picker.cmdFindFirst->click();
        }
        if (parser.isSet(QStringLiteral("alpha")))
            picker.cmdAplha->click();
        if (parser.isSet(QStringLiteral("row")))
            clickRow(picker.gridOf(page), parser.value(QStringLiteral("row")).toInt());
        if (parser.isSet(QStringLiteral("selector")))
            picker.cmdServ[page]->click();
    });
    QObject::connect(&picker, &QDialog::finished, &app, &QApplication::quit);
    const int result = app.exec();
    core::closeMainDB();
    return result;
}
