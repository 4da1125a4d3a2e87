// Writes the guitar pictures, their description files and the previews of the picture chooser.
//   tbn-guitarpictures OUTPUT_FOLDER
#include "guitardesign.h"
#include "guitarpainter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

// Exit codes are 2 for a wrong argument count, 1 for any folder or file that cannot be created or
// written, and 0 when every file was written.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: tbn-guitarpictures OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir out(args[1]);
    // An existing folder is used as it is; a missing one is created together with any missing
    // parent folders.
    if (!out.exists() && !QDir().mkpath(out.path())) {
        err << "cannot create " << out.path() << "\n";
        return 1;
    }
    // Only the first design in the order of guitarDesignNames() is kept here, and all four
    // previews are drawn from its picture and geometry.
    QImage defaultPicture;
    DesignGeometry defaultGeometry;
    for (const QString &name : guitarDesignNames()) {
        const GuitarDesign design = guitarDesign(name);
        const DesignGeometry geometry = designGeometry(design);
        // The description file is named exactly like the design, with no extension, and its
        // picture goes beside it as NAME.jpg at quality 92.
        QFile description(out.filePath(name));
        if (!description.open(QIODevice::WriteOnly) || description.write(descriptionText(geometry)) < 0) {
            err << "cannot write " << description.fileName() << "\n";
            return 1;
        }
        const QImage picture = paintGuitar(design, geometry);
        if (!picture.save(out.filePath(name + QStringLiteral(".jpg")), "JPG", 92)) {
            err << "cannot write the picture " << name << ".jpg\n";
            return 1;
        }
        if (defaultPicture.isNull()) {
            defaultPicture = picture;
            defaultGeometry = geometry;
        }
    }
    // The four entries cover each combination of orientation and mirror, each of which is 1 or -1.
    const struct
    {
        const char *name;
        int orientation, mirror;
    } previews[] = {{"preview_right_lap.png", 1, 1},
                    {"preview_right_mirror.png", 1, -1},
                    {"preview_left_lap.png", -1, 1},
                    {"preview_left_mirror.png", -1, -1}};
    for (const auto &v : previews) {
        const QString file = out.filePath(QString::fromLatin1(v.name));
        if (!paintPreview(defaultPicture, defaultGeometry, v.orientation, v.mirror).save(file, "PNG")) {
            err << "cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
