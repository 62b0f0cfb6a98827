#pragma once
// The runner of the image helper program "Pixaro" of the program folder:
// the command word and its Key=value arguments, waited for while the user
// interface keeps processing events; the watermark and the PNG-to-JPEG
// conversion check their files first and turn the program's exit codes
// into the users' messages, raised as errors.
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace warf {

// An operation of the helper that did not succeed: its message as the user
// reads it.
class EPixaro : public std::runtime_error {
public:
    explicit EPixaro(const QString& messaggio) : std::runtime_error(messaggio.toStdString()), Messaggio(messaggio) {}
    QString Messaggio;
};

class TPixaro {
public:
    QStringList Argomenti;   // the command word, then Key=value items
    // The program: the program folder's "Pixaro".
    static QString Programma();
    // Runs it and answers its exit code (301 and 401 .. 404 read back from
    // the eight bits an exit status keeps); raises EPixaro when it is
    // missing or cannot be started.
    int Esegui() const;
};

class TWatermarkTool {
public:
    QString Immagine, Watermark, Destinazione;   // an empty destination overwrites the picture
    int Qualita = 100;
    int PixelAltezza = 0;                          // passed only when above 0
    // Raises EPixaro with the message of the first check that fails or of
    // the program's exit code.
    void Esegui() const;
    QStringList Argomenti() const;
};

class TPngToJpgTool {
public:
    QString Immagine, Destinazione;
    void Esegui() const;
};

} // namespace warf
