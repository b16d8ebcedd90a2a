// The preview draws text with Qt's fonts, which need a QGuiApplication; the
// tests run without a display, on Qt's offscreen platform, with a runtime
// folder of their own that is removed at the end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::string runtime =
        (std::filesystem::temp_directory_path() / "kalvor-preview-XXXXXX").string();
    if (mkdtemp(runtime.data()) == nullptr) {
        return 1;
    }
    qputenv("XDG_RUNTIME_DIR", runtime.c_str());
    int result = 1;
    {
        QGuiApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(runtime);
    return result;
}
