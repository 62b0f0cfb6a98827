#pragma once
// The runner of the company-data helper program of the new party from a
// VAT number.
#include <QChar>
#include <QString>
#include <QStringList>

namespace warf {

// One run of the company-data helper ("fetrix" in the folder "Fetrix" of
// the program folder). The values go to the program as separate arguments,
// never through a shell, so no value can change the command.
class TFetrixFacade {
public:
    QString Percorso;  // empty: the program folder followed by "Fetrix"
    QString CartellaProgramma;
    int Utente = 0;
    QString Ditta;
    QChar TipoSoggetto;
    QString PIva;
    QString CodiceSoggetto;
    QString ApiToken;

    // Raises EAvviso with the first missing value, folder or file.
    void Verifica();
    // The six switches in order, each followed by its value.
    void RigaComando(QStringList& argomenti) const;
    // Starts the program hidden and waits for it without processing events;
    // raises std::runtime_error when it cannot be started.
    void Esegui();
    static QString NomeProgramma() { return QStringLiteral("fetrix"); }
};

} // namespace warf
