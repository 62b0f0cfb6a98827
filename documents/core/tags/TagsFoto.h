#pragma once
// The photo tag of a row's notes: "<vykitemphoto: path>" for a photo chosen
// from the photo table, "<fotoanamag: path>" for the article's image file.
// A row carries at most one: writing one removes the other.
#include <QString>

namespace warf {

class TTagsFoto {
public:
    static QString TagVyk() { return QStringLiteral("vykitemphoto"); }
    static QString TagAnamag() { return QStringLiteral("fotoanamag"); }

    void LeggiTesto(const QString& note);
    void SettaFotoVyk(const QString& percorso);
    void SettaFotoAnamag(const QString& percorso);
    // The photo table's path, else the image file's; true when not empty.
    bool OttieniPercorsoFoto(QString& percorso) const;
    bool HaFoto() const { return !fotoVyk_.isEmpty() || !fotoAnamag_.isEmpty(); }

    const QString& Testo() const { return testo_; }
    const QString& FotoVyk() const { return fotoVyk_; }
    const QString& FotoAnamag() const { return fotoAnamag_; }

private:
    void rileggi();
    QString testo_, fotoVyk_, fotoAnamag_;
};

} // namespace warf
