#pragma once
// The search page shared by the document editors: the criteria the user
// types (date and number ranges, ID, customer or supplier code and name,
// text contained in the rows) become conditions appended to the editor's
// list SELECT, each value bound, with a readable summary; a document saved
// outside them clears them, so that the list still shows it. An editor
// gives the tables and the party side, and may add conditions of its own.
//
// The window sets the context and its list query before Inizializza and
// handles the four command buttons itself.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TTabXForm;

// The warning of a document that the active criteria would hide.
QString TestoAnnullamentoFiltro();

// What the page's boxes hold, as typed.
struct TCriteriDocumento {
    QString DataDoc, DataDocFine, Numero, NumeroFine, ID, CodiceCliente, RagSoc, TestoContenuto;
};

// Where the criteria look: the header table, its rows (linked by
// ColonnaRighe), and the party side (supplier: CODICEFORNITORE and
// FORNITO.RAGSOC; customer: CODICECLIENTE and CLIENTI.RAGSOC).
struct TTabelleRicerca {
    QString Testata, Righe;
    bool Fornitore = false;
    // The header's column of the party code when it is not the side's own
    // (supplier orders keep the supplier in CODICECLIENTE), and the list's
    // field of the party name when it is not the side's own.
    QString ColonnaCodiceTestata, CampoRagSocLista;
    // The kind searches the text of its rows ("Testo contenuto").
    bool TestoRighe = true;
    // The rows' column that names their header (the invoices' rows keep it
    // in CODICEFATTURA).
    QString ColonnaRighe = QStringLiteral("CODICEDOCUMENTO");
    // Cancelling the criteria empties the name as well (the notes keep it).
    bool AnnullaRagSoc = false;

    // The header table and its rows, customer side, every other item as it is by default.
    static TTabelleRicerca Di(const QString& testata, const QString& righe)
    {
        TTabelleRicerca t;
        t.Testata = testata;
        t.Righe = righe;
        return t;
    }

    QString ColonnaCodice() const;   // "CODICEFORNITORE" or "CODICECLIENTE"
    QString TabellaPersona() const;  // "FORNITO" or "CLIENTI"
};

// Appends one "AND (...)" line per filled criterion, in the page's order,
// with the values bound as :RIC_... parameters, and returns the summary
// (items ending in ";"). Number, code and name are compared upper-cased,
// the number as text (a part of it alone, a text range with the number
// to); dates that are not valid dates and IDs that are not whole numbers
// add nothing; typed quotes are compared in their stored "´" form. The
// name criterion needs the list's join to the party table.
QString ComponiCriteriDocumento(const TCriteriDocumento& criteri, const TTabelleRicerca& tabelle, QStringList& sql,
                                ParametriSql& parametri);

class TFrameRicercheDocumento : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameRicercheDocumento(QWidget* parent = nullptr);

    // Set by the editor before Inizializza.
    TTabXForm** SlotContesto = nullptr;

    // The tables and party side the criteria look at.
    virtual TTabelleRicerca Tabelle() const = 0;

    // The current-document display on `lista` (may be null) and QueryAux1
    // on the context's archive and main transaction.
    void InizializzaRicerche(plat::Dataset* lista);
    // The command buttons and the party button; the party button's
    // caption and the current document's code and name by the party side.
    void AbilitaControlli(bool abilita);
    // Empties every criterion; the name only when the kind says so.
    virtual void AnnullaCriteriDiRicerca();
    TCriteriDocumento CriteriDocumento() const;
    // Appends one "AND (...)" line per active criterion (values bound,
    // :RIC_... parameters) and returns the summary.
    virtual QString AggiungiSQLCriteriDiRicerca(QStringList& sql, ParametriSql& parametri);
    // Clears the criteria with the warning when the document would not be
    // visible under them; true when it is (or no criterion is active). A
    // failed check is shown and leaves the criteria.
    bool PresenzaInGriglia(const QString& idDocumento);
    // "&Cliente" / "&Fornitore": the register look-up, its code into
    // EditCodiceCliente.
    void ButtonClienteClick();

    QPushButton *ButtonAttivaSel, *ButtonAnnullaSel, *ButtonRitorna, *ButtonChiudi, *ButtonCliente;
    QPushButton *ButtonDataNumero, *ButtonID, *ButtonDataNumeroFine, *ButtonTestoContenuto;
    QLineEdit *EditDataDoc, *EditDataDocFine, *EditNumero, *EditNumeroFine, *EditID, *EditCodiceCliente, *EditTestoContenuto;
    QPlainTextEdit* MemoRagSoc;
    // The current document of the list, read-only.
    plat::DataSource* SourceDocumento;
    plat::DBEdit *DBEditDataDoc, *DBEditNumero, *DBEditID, *DBEditCodiceCliente, *DBEditRagSoc;

    plat::Query QueryAux1;   // main transaction

protected:
    TTabXForm* ctx() const { return SlotContesto ? *SlotContesto : nullptr; }
};

// The search page of a kind that adds no criteria of its own: its tables
// and party side given. The window sets the context and QueryLista before
// Inizializza.
class TFrameRicercheLista : public TFrameRicercheDocumento {
    Q_OBJECT
public:
    // The page named `nome`; `spenti`: its command and party buttons start
    // disabled. A supplier-side page names its code box EditCodiceFornitore.
    TFrameRicercheLista(QWidget* parent, const char* nome, const TTabelleRicerca& tabelle, bool spenti);

    // The documents list (read-only display of the current document); let
    // go of by itself when the editor's list goes first.
    QPointer<plat::Query> QueryLista;

    TTabelleRicerca Tabelle() const override { return tabelle_; }
    // The current-document display on QueryLista and QueryAux1 on the
    // context's archive and main transaction.
    void Inizializza();

private:
    TTabelleRicerca tabelle_;
    bool spenti_;
};

} // namespace warf
