#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace dbtool::test {

// One food as its source file in data/foods gives it: values per 100 g and the serving's weight.
struct SourceFood {
    QString file;
    qint64 mealId = 0;
    QString code;
    QString description;
    qint64 group = 0;
    QString amount;
    double grams = 0;
    std::optional<double> giValue;
    QHash<QString, std::optional<double>> per100g;
};

// Every food of the project's data/foods, in file and line order.
const std::vector<SourceFood>& sourceFoods();

} // namespace dbtool::test
