#pragma once
// Attachments of a document: the file rows (DOCESTERNI, one per file on
// disk, under one of the company's base folders) and the link rows
// (DOCESTERNICOLL, one per attachment of a document), the counters the
// editors ask before deleting a document, and the attachments window that
// lists, adds, edits, opens and removes the links of one document.
//
// A file is never copied by the window: it stays where it lies, and its
// path is stored as the base folder's id, the sub-folder below it and the
// name. Paths are joined with "/".
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <functional>

#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

namespace warf {

class TTabXForm;

// DOCESTERNI, DOCESTERNICOLL, the base folders PERCORSIBASE, PERCORSIUTENTI,
// PERCORSIBASESITUAZIONI and the generators IDDOCESTERNICOUNTER,
// IDDOCESTERNICOLLCOUNTER, IDELIMINAZIONIALLEGATI.
void DichiaraSchemaAllegati(Schema& schema);

// The link kinds, in their stored order; the text of a kind is also the
// situation under which its base folder is configured.
enum class TTipoCollegamentoAllegato { OrdC, OrdF, Corr, DDT, DDTCar, Fatture, FattureCar, CONTATTI };
QString TestoTipoCollegamento(TTipoCollegamentoAllegato tipo);

// The number of links of a document (-1 when it cannot be counted), in a
// transaction of its own.
int ContaAllegatiDocumento(plat::Database& db, TTipoCollegamentoAllegato tipo, int idDocumento);
int ContaAllegatiPerTipo(plat::Database& db, const QString& tipo, int idDocumento);

// Writes a file row on the transaction with the next IDDOCESTERNICOUNTER
// value and answers its id; on failure the statement goes to "Errore.sql"
// and -1 comes back. An empty sub-folder is stored as NULL.
qint64 InserisciFileAllegato(plat::Database& db, plat::Transaction& tr, int idBase, const QString& parziale,
                             const QString& nome, const QDateTime& inserimento, int operatore);

// The attachment list of a document as the window shows it (parameters
// RIF, TIPO, UTENTE): NRIGA, DESCRIZIONE, FILE, FILEUTENTE, NOTE,
// IDDOCESTERNO in NRIGA order.
QString SqlElencoAllegati();
// The files of that list, each FILEUTENTE, else FILE, in a transaction of
// its own; raises the engine's error.
QStringList FileAllegatiDocumento(TTabXForm* ctx, int idDocumento, const QString& tipo);

class TAllegatiForm : public plat::Form {
    Q_OBJECT
public:
    TAllegatiForm(QWidget* owner, TTabXForm** contesto);
    ~TAllegatiForm() override;

    // Points the window at a document (-1: none): brings the codes and the
    // description of its existing links up to date, then reopens the list.
    void SettaDocumento(int idDocumento, const QString& tipo, const QString& codiceCliente,
                        const QString& codiceFornitore, const QString& descrizione);

    // The list of the current document: NRIGA, DESCRIZIONE, FILE, FILEUTENTE,
    // NOTE, IDDOCESTERNO. Who borrows it copies its text and these values.
    plat::Query TableAllegati;
    ParametriSql ParametriElenco() const;
    plat::Query QueryAux1;
    plat::Transaction Transazione2;

    // Controls.
    QStackedWidget* PageControl;   // 0 "Consultazione", 1 "Inserimento"
    QTableView* DBGrid1;
    plat::DatasetModel* ModelloAllegati;
    QLineEdit* EditNRiga;
    QLineEdit* EditFile;
    QPlainTextEdit* MemoNote;
    QLabel* LabelTotDoc;
    QPushButton *ButtonNuovo, *ButtonEdita, *ButtonElimina, *ButtonWizDoc, *ButtonChiudi, *ButtonAggiorna;
    QPushButton *ButtonMemorizza, *ButtonAnnulla, *ButtonFile, *ButtonApri;
    QTimer TimerNRiga;

    // State set by SettaDocumento.
    int RifCollegamento = -1;
    QString TipoCollegamento, CodiceCliente, CodiceFornitore, Descrizione;
    QString Modalita;   // "INSERIMENTO" or "EDITAZIONE"

    // How the file is chosen (start folder and name in, chosen path out,
    // empty when given up) and opened; tests put their own in place.
    std::function<QString(const QString& cartella, const QString& nome)> ScegliFile;

    void ButtonNuovoClick();
    void ButtonEditaClick();
    void ButtonMemorizzaClick();
    void ButtonAnnullaClick();
    void ButtonEliminaClick();
    void ButtonApriClick();
    void ButtonFileClick();
    void ButtonWizDocClick();
    void ButtonAggiornaClick();

    // Links of the current row's file (-1 when it cannot be counted), and
    // the label text for a count.
    int ContaCollegamentiFile();
    static QString TestoTotDocCollegati(int n);
    void MostraTotDocCollegati();
    // The path shown for the current row: FILEUTENTE, else FILE.
    QString FileCorrente();

protected:
    void onClose(plat::CloseAction& action) override;
    void beforeFirstShow() override;

private:
    TTabXForm* ctx() const { return slot_ ? *slot_ : nullptr; }
    void AggiornaRiferimenti();
    void ApriElenco(int posizionaNRiga = -1);
    int ProssimaRiga();
    bool BaseDelTipo(int& id, QString& percorso);
    bool Memorizza();
    bool Elimina(QString& errore);
    void RigaCambiata();
    // False, after the refusal, for a read-only user: the window adds,
    // changes and removes links only for a profile that writes.
    bool scritturaConsentita();

    TTabXForm** slot_;
};

} // namespace warf
