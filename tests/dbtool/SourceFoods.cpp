#include "SourceFoods.h"

#include "DbToolTestSupport.h"

#include "dbtool/CsvFile.h"
#include "dbtool/DataFolder.h"

#include <QDir>
#include <QFileInfo>

namespace dbtool::test {
namespace {

// The columns of a food file that are not values per 100 g.
const QStringList& describingColumns()
{
    static const QStringList columns = {"MealID", "USDANum", "MealDesc", "MealGroupID", "Amount", "Grams", "GIValue"};
    return columns;
}

std::vector<SourceFood> readFoods()
{
    std::vector<SourceFood> foods;
    for (const QString& path : DataFolder::csvFiles(QDir(sourceDataDir()).filePath(QStringLiteral("foods")))) {
        const CsvFile csv = CsvFile::read(path);
        for (const CsvRow& row : csv.rows()) {
            SourceFood food;
            food.file = QFileInfo(path).fileName();
            food.mealId = csv.requiredInteger(row, QStringLiteral("MealID"));
            food.code = csv.requiredText(row, QStringLiteral("USDANum"));
            food.description = csv.requiredText(row, QStringLiteral("MealDesc"));
            food.group = csv.requiredInteger(row, QStringLiteral("MealGroupID"));
            food.amount = csv.requiredText(row, QStringLiteral("Amount"));
            food.grams = csv.requiredNumber(row, QStringLiteral("Grams"));
            food.giValue = csv.number(row, QStringLiteral("GIValue"));
            for (const QString& column : csv.header()) {
                if (!describingColumns().contains(column))
                    food.per100g.insert(column, csv.number(row, column));
            }
            foods.push_back(food);
        }
    }
    return foods;
}

} // namespace

const std::vector<SourceFood>& sourceFoods()
{
    static const std::vector<SourceFood> foods = readFoods();
    return foods;
}

} // namespace dbtool::test
