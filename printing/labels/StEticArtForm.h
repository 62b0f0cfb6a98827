#pragma once
// The article label printer: fills a raw label template (a text of the
// printer's own language whose tags in angle brackets take the article's
// data) and sends it as one raw job to the label printer, one label per
// call. Two paths: the raw one reads the template line by line (each line
// followed by CR LF); the print engine's one reads it as the file holds it
// and fills every tag. Each job names its printer ("name,driver,port" as the
// printer list gives it); the user's default printer is never switched.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

#include "platform/db/Statement.h"
#include "warehouse/windows/etichette/StampanteEtichette.h"

namespace warf {

class TDataModuleWarf;

class TStEticArtForm : public TStampanteEtichetteArticolo {
public:
    TStEticArtForm(QObject* owner, TDataModuleWarf* dm);

    // Reads ANAMAG on the context's company connection and main transaction.
    plat::Statement QueryAux1;

    void Inizializzazione();

    void RitornaStampanti(QStringList& stampanti) override;
    // Raw path: the tags of the article label.
    bool StampaSuTermica(const QString& stampante, const QString& modello, const QString& id,
                         bool stampaData) override;
    // Raw path with a document reference: codes, description, pack, the
    // document's number, date and supplier, the date of printing and the
    // document fields.
    bool StampaSuTermicaConRifDoc(const QString& stampante, const QString& modello, const QString& id,
                                  const QString& numeroDoc, const QString& dataDoc, const QString& codiceFornitore,
                                  bool stampaData);
    // Print engine's path: every tag.
    bool StampaEtichettaArticoloConRifDoc(const QString& stampante, const QString& modello, const QString& id,
                                          bool stampaData, const QString& numeroDoc, const QString& dataDoc,
                                          const QString& codiceFornitore);
    bool StampaEtichettaArticolo(const QString& stampante, const QString& modello, const QString& id,
                                 bool stampaData) override;
    void ElencoVariabiliEtichetta(QStringList& righe) override;

    // The description in two parts of about 20 characters, broken between
    // words where it can be.
    static void ComponiDescrizioneTrunc(const QString& descrizione, QString& parte1, QString& parte2);
    // The price raised by 15 % to the nearest half unit, "1.150,00"; empty
    // for a null or zero price.
    static QString PrezzoVendita115(const QVariant& prezzo);

    // The text of the no-printer and no-script messages.
    static QString TestoNessunaStampanteSoloTesto();
    static QString TestoStampanteNonImpostata();
    static QString TestoSenzaEscape();

private:
    enum class Colonna { S, D, C };
    using Tag = std::vector<std::pair<QString, QString>>;
    Tag tagArticolo(Colonna colonna, const QString& id, bool stampaData, const QString& numeroDoc,
                    const QString& dataDoc, const QString& codiceFornitore);
    bool stampaArticolo(Colonna colonna, const QString& stampante, const QString& modello, const QString& id,
                        bool stampaData, const QString& numeroDoc, const QString& dataDoc,
                        const QString& codiceFornitore);
    bool stampa(const QString& stampante, const QString& modello, bool perRighe, const Tag& tag);

    TDataModuleWarf* dm_;
};

// Makes the warehouse windows' label printer this one.
void RegistraStampanteEtichetteArticolo();

} // namespace warf
