#pragma once

#include <QString>

class QWidget;

namespace shell {

// The maker's addresses are settings with empty defaults (the program's own key): the support
// e-mail address and the product's web site, such as "https://example.org".
QString supportEmail();
QString webSite();

// A page of the product's site: the site, the path and, when given, the query ("" while the site
// is not configured).
QString productPage(const QString& path, const QString& query = {});

// The box for a command that needs the web site while none is configured.
void showWebSiteNotConfigured();

} // namespace shell
