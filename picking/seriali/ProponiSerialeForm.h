#pragma once
// "Proponi seriale": the serials of an article loaded into a transport
// note's warehouse up to the note's date that still have stock on that
// date, on every later date and today; preselected in date order until the
// row quantity is covered, changed by the user (F3 or a double click on the
// list), handed back as one (serial, quantity) pair per chosen serial. A
// second list shows the earlier notes with rows of the article without a
// serial. The window only decides: the editor writes the rows.
#include <QDate>
#include <QObject>
#include <QPushButton>
#include <QLineEdit>
#include <QStringList>
#include <vector>

#include "documents/core/seriali/FinestreSeriali.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TZynGrid;

// The chosen load rows in the order they were chosen: the load movement's
// id (kept as text), its serial and the quantity it covers.
class TPropSerSelezione : public QObject {
public:
    explicit TPropSerSelezione(QObject* owner = nullptr) : QObject(owner) {}

    void Aggiungi(qint64 chiave, const QString& seriale, double quantita);
    // False when no entry has the key.
    bool Rimuovi(qint64 chiave);
    bool Contiene(qint64 chiave) const;
    // Removes the entry of the key when there is one, else appends it.
    void Inverti(qint64 chiave, const QString& seriale, double quantita);
    int NumeroSelezionati() const { return int(chiavi_.size()); }
    QString GetSeriale(int indice) const { return seriali_.at(indice); }
    double GetQuantita(int indice) const { return quantita_.at(indice).toDouble(); }
    double QuantitaTotale() const;
    // One element per distinct serial (exact text), in the order of its
    // first choice, with the quantities of all its entries summed.
    void SerialiSelezionati(TPropSerSerialiSel& risultato) const;

private:
    int indice(qint64 chiave) const;
    QStringList chiavi_, seriali_, quantita_;
};

// The balances of one serial in one warehouse: the running balance on the
// reference date, its lowest value on any later date, and today's.
struct TGiacenzeSeriale {
    double AllaData = 0, MinSucc = 0, Corrente = 0;
    // Listed only when all three are above zero.
    bool Disponibile() const { return AllaData > 0 && MinSucc > 0 && Corrente > 0; }
    // What a load of the serial can cover: the smaller of the balance on
    // the date and the lowest later one.
    double Quantita() const { return std::min(AllaData, MinSucc); }
};
// The balances from the serial's signed quantities summed per date, in
// date order.
TGiacenzeSeriale CalcolaGiacenzeSeriale(const std::vector<std::pair<QDate, double>>& movimentiPerData,
                                        const QDate& dataRiferimento);

class TProponiSerialeForm : public plat::Dialog {
    Q_OBJECT
public:
    // Reads the note, the candidate loads with their balances and the
    // earlier notes, and preselects the loads that cover `quantita`.
    TProponiSerialeForm(QWidget* owner, TDataModuleLert& dm, const QString& codiceArticolo, qint64 idDDT,
                        double quantita);
    ~TProponiSerialeForm() override;

    // The loads are searched from this date on.
    static QDate DataInizio();

    // Toggles the current candidate with its available quantity.
    void InvertiSelezioneCorrente();
    void ButtonApplicaClick();

    TDataModuleLert& DM;
    QString CodiceArticolo;
    qint64 IdDDT;
    double QuantitaRichiesta;
    bool DocumentoScaricato = false;
    QString Magazzino;
    QDate DataDocumento;

    TPropSerSelezione* Selezione;
    QLineEdit *EditArticolo, *EditMagazzino, *EditDataDoc, *EditQuantita;
    plat::MemTable TabStorico1;
    TZynGrid* GridStorico1;
    plat::Transaction TransactionStorico3;
    plat::Query QueryStorico3;
    TZynGrid* GridStorico3;
    QPushButton *ButtonApplica, *ButtonAnnulla;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void leggiDocumento(plat::Transaction& tr);
    void caricaCandidati(plat::Transaction& tr);
    void apriStorico3();
    void preseleziona();
};

} // namespace warf
