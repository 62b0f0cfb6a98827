#pragma once
// "Stampa cartoni": the label of each carton of a packing station's note,
// scanned by its barcode. The label is a text template kept by the users
// ("CARTONIVYK.TXT" in the folder "Report" of the call's "BinDir") whose
// tags are replaced by the carton's values: the note's customer and order
// reference, the carton's number among the note's, its pieces, weights and
// measures, the articles' origins and second codes. The text goes out by
// the labels' output mode (ModoStEticInd) to the user's label printer
// (StampanteEtichetteDDT): the label service, the thermal printer, or raw
// jobs on that queue; the user's default printer is never changed.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace plat {
class Database;
}

namespace warf {

class TDataModuleLert;

// The values of one carton's label (read by LeggiDatiEtichettaCartone).
struct TDatiEtichettaCartone {
    QStringList RiferimentoOrdine;   // the customer's INFO11, INFO12, INFO13 that are set
    QString Cartone;                 // the barcode scanned
    QString Agente, Negozio, Destinazione, Colori;
    double Quantita = 0;             // pieces in the carton
    QStringList Origini, Articoli;   // distinct INFO1 and CODICE2 of its articles
    double PesoNetto = 0, PesoCartone = 0;
    // The type's measures in cm; none when the carton has no type or the
    // type lacks it.
    std::optional<double> Lunghezza, Profondita, Altezza;
    qint64 NumeroCartone = 0, CartoniDocumento = 0;
};

// The template with every tag replaced, in the order of the tags, wherever
// it occurs (case-sensitive).
QString CompilaEtichettaCartone(const QString& modello, const TDatiEtichettaCartone& d);
// The label values of the carton with barcode `cartone` of note `nota`, in
// a read transaction of its own. Throws std::runtime_error("Cartone non
// trovato o non associato al documento corrente") when the note has no
// such carton, plat::DbError when the read fails.
TDatiEtichettaCartone LeggiDatiEtichettaCartone(plat::Database& db, qint64 nota, const QString& cartone);

class TDDTBarcodeVerStCartForm : public plat::Dialog {
    Q_OBJECT
public:
    TDDTBarcodeVerStCartForm(QWidget* owner, TDataModuleLert* modulo, qint64 nota);

    QPushButton *ButtonCartone, *ButtonHelp, *ButtonChiudi;
    QLineEdit* EditCartone;
    QCheckBox* CheckCopiaSuClipboard;

    // The template's full path.
    QString NomeFileModello() const;
    // Prints the label of the carton; throws with the reason when it
    // cannot (no label printer, no template, no such carton, the output's
    // own errors).
    void StampaCartone(const QString& cartone);
    // Enter in the carton box: the label printed, a failure shown in a
    // notice that a scanner's Enter does not close; the box emptied for
    // the next carton either way.
    void EditCartoneInvio();
    void ButtonHelpClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDataModuleLert* modulo_;
    qint64 nota_;
};

} // namespace warf
