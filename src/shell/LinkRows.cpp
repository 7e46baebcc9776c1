#include "shell/LinkRows.h"

#include "core/DataAccess.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "platform/Transaction.h"
#include "shell/NextRowId.h"
#include "units/NumberText.h"

namespace shell {

QString NextLinkRank()
{
    return core::LookupValue(QStringLiteral("Max(Rank)+1 AS NextRank"), QStringLiteral("links"),
                             QStringLiteral("links.Rank <> 99"), QStringLiteral("NextRank"));
}

int AddLink(platform::DataSource& datLinks, const QString& description, const QString& address, const QVariant& rank)
{
    platform::Recordset& rs = datLinks.recordset();
    int id = 0;
    {
        platform::Transaction transaction(core::MainDB());
        id = GetNextID(QStringLiteral("links"), QStringLiteral("0")).toInt();
        const bool written = rs.addNew() && rs.setField(QStringLiteral("LinkID"), id)
                             && rs.setField(QStringLiteral("Description"), description)
                             && rs.setField(QStringLiteral("Address"), address)
                             && rs.setField(QStringLiteral("Rank"), rank) && rs.update() && transaction.commit();
        if (!written) {
            rs.cancelUpdate();
            core::LogError(QStringLiteral("basMain"), QStringLiteral("AddRec"), rs.lastError().text());
            return 0;
        }
    }
    datLinks.refresh();
    rs.findFirst(QStringLiteral("LinkID = ?"), {id});
    return id;
}

int AddLinkByPrompts(platform::DataSource& datLinks)
{
    const QString title = QStringLiteral("New Web Site");
    const platform::InputResult description = platform::Modal::inputBox(QStringLiteral("Web Site Description:"), title);
    if (!description.accepted)
        return 0;
    const platform::InputResult address =
        platform::Modal::inputBox(QStringLiteral("Web Site Address:"), title, QStringLiteral("http://"));
    if (!address.accepted)
        return 0;
    const platform::InputResult order = platform::Modal::inputBox(QStringLiteral("Order:"), title, NextLinkRank());
    if (!order.accepted)
        return 0;
    const std::optional<double> rank = units::parseNumber(order.text);
    return AddLink(datLinks, description.text, address.text, rank ? QVariant(*rank) : QVariant());
}

} // namespace shell
