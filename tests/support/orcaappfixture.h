#pragma once
// The Orca application started as a user starts it, with its profile and
// hand-over folder in a fresh temporary folder.
#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/orcaapp.h"
#include "orca/orcadoc.h"
#include "platform/filedialog.h"
#include "platform/profile.h"
#include "platform/stringtable.h"
#include "testing/modalscript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class OrcaAppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppProfile::UseFile(dir.filePath(QStringLiteral("profile.ini")));
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(QDir().mkdir(RuntimeDir()));
        QFile::setPermissions(RuntimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", RuntimeDir().toLocal8Bit());
    }
    void TearDown() override
    {
        if (app)
            app->ExitInstance();
        app.reset();
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        AppProfile::UseFile(QString());
        // The application unloads the bundle at exit; the other tests need it.
        ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"));
    }

    // Starts the application; frame is its main window.
    void Start(const QStringList& arguments = {})
    {
        app = std::make_unique<orca::COrcaApp>(QStringLiteral(ORCA_APP_DIR));
        ASSERT_TRUE(app->InitInstance(arguments));
        frame = app->MainFrame();
    }

    QString RuntimeDir() const { return dir.filePath(QStringLiteral("runtime")); }
    QString CurFile() const { return RuntimeDir() + QStringLiteral("/curfile.ini"); }
    orca::COrcaDoc* Doc() const { return frame->m_Context.m_pCurrentDoc; }

    // A project file of the shipped tables with one value changed.
    QString WriteProject(const QString& name, int modelIndex, const QString& value0005)
    {
        orca::COrcaDoc doc(4, QStringLiteral(ORCA_APP_DIR));
        doc.SetParamValue(0, 5, value0005);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(doc.WriteProjectFile(path, modelIndex));
        return path;
    }

    // Saves the open project to path (Save's file dialog), opens that file
    // and saves it again: the file of each save.
    std::pair<QByteArray, QByteArray> SaveOpenSave(const QString& path)
    {
        const auto read = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        script.AnswerFileDialog(IDD_FILESAVE, path);
        EXPECT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
        const QByteArray first = read();
        script.AnswerFileDialog(IDD_FILEOPEN, path);
        EXPECT_TRUE(frame->RunCommand(orca::ID_FILE_OPEN));
        EXPECT_TRUE(frame->RunCommand(orca::ID_FILE_SAVE));
        return {first, read()};
    }

    QTemporaryDir dir;
    ModalScript script; // before the app: no modal box may wait for a user
    std::unique_ptr<orca::COrcaApp> app;
    orca::CMainFrame* frame = nullptr;

private:
    QByteArray m_savedRuntime;
};
