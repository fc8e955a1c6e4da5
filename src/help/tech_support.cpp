#include "help/tech_support.h"

#include "help/browser_module.h"
#include "help/web_engine_start.h"
#include "controls/visible_name.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QWidget>
#include <private/qopenglcontext_p.h>

#include <unistd.h>

namespace quorvel {

namespace {

// The web engine draws its pages in graphics contexts that share resources
// with one global context of the application. Asked for before the
// application exists (Qt::AA_ShareOpenGLContexts), that context loads the
// OpenGL stack at every start, some 60 MB; so it is made here instead, as
// the application would have made it, just before the web engine loads.
void ShareGraphicsContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    // Set even where it cannot be created (no OpenGL, as offscreen): the
    // application does the same, and the web engine reads its format.
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    // The application deletes it with its children; nothing may find it then.
    QObject::connect(context, &QObject::destroyed,
                     [] { qt_gl_set_global_share_context(nullptr); });
}

// The user a test plays; none in the program.
std::optional<uid_t> fakeEffectiveUser;

} // namespace

QString SupportPagePath()
{
    const QDir programDirectory(QCoreApplication::applicationDirPath());
    const QString english = QStringLiteral("techsupport.htm");
    //: The file of the Tech Support page in this language, where one is
    //: shipped beside techsupport.htm; the English page otherwise.
    const QString translated = QCoreApplication::translate("quorvel::TechSupport", "techsupport.htm");
    for (const QString &name : {translated, english}) {
        if (programDirectory.exists(name))
            return programDirectory.filePath(name);
        const QString installed = QDir::cleanPath(programDirectory.filePath(
            QStringLiteral(QUORVEL_INSTALLED_SUPPORT_PAGE_DIR "/") + name));
        if (QFile::exists(installed))
            return installed;
    }
    return programDirectory.filePath(english);
}

uid_t EffectiveUserId()
{
    return fakeEffectiveUser.value_or(::geteuid());
}

FakeEffectiveUser::FakeEffectiveUser(uid_t userId) : previous(fakeEffectiveUser)
{
    fakeEffectiveUser = userId;
}

FakeEffectiveUser::~FakeEffectiveUser()
{
    fakeEffectiveUser = previous;
}

QWidget *OpenTechSupportWindow(const QString &directory, const QString &addressPath,
                               QString &error)
{
    const QString modulePath = QDir(directory).filePath(QString::fromLatin1(kBrowserModuleName));
    // Once loaded the module stays loaded: the loader's destructor leaves it
    // in place, and a later load of the same file returns the same instance.
    ShareGraphicsContexts();
    PrepareWebEngineStart(CurrentWebEngineStart());
    QPluginLoader loader(modulePath);
    QObject *instance = loader.instance();
    auto *module = qobject_cast<BrowserModule *>(instance);
    if (!module) {
        const QString path = loader.fileName().isEmpty() ? modulePath : loader.fileName();
        const QString reason =
            instance ? QCoreApplication::translate("quorvel::FailurePage", "not the Tech Support module") : loader.errorString();
        error = QCoreApplication::translate("quorvel::FailurePage", "Cannot open %1: %2")
                    .arg(VisibleName(QDir::toNativeSeparators(path)), reason);
        return nullptr;
    }
    const Browsing browsing =
        EffectiveUserId() == 0 ? Browsing::ShippedHelpOnly : Browsing::Anywhere;
    return module->createBrowser(addressPath, browsing);
}

} // namespace quorvel
