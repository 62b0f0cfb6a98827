#pragma once
// The search page of the transport-note editor: the criteria the user
// types (date and number ranges, ID, customer or supplier code and name,
// text contained in the rows) and the filters other commands of the editor
// set (sender, recipient, the note found by its document series). They
// become conditions appended to the notes list's SELECT, each value bound,
// with a readable summary; a note saved outside them clears them, so that
// the list still shows it.
//
// The window sets the context, the kind and the notes list before
// Inizializza and handles the four command buttons itself.
#include <QLineEdit>
#include <QPlainTextEdit>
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

// The warning of a note that the active criteria would hide.
QString TestoAnnullamentoFiltroDDT();

// What the search page holds, as typed (the filters as set by the editor).
struct TCriteriDDT {
    QString DataDoc, DataDocFine, Numero, NumeroFine, ID, CodiceCliente, RagSoc, TestoContenuto;
    QString FiltroEmittente, FiltroDestinatario, FiltroIdSerDoc;
    QString TipoCliFor;   // "F": supplier code and name; anything else: customer
};

// Appends one "AND (...)" line per active criterion on the header table
// `testata` (its rows in `righe`), in the page's order, with the values
// bound as :RIC_... parameters, and returns the summary. Dates that are not
// valid dates and IDs that are not whole numbers add nothing. The name
// criterion needs the list's joins to CLIENTI and FORNITO.
QString ComponiCriteriDDT(const TCriteriDDT& criteri, const QString& testata, const QString& righe, QStringList& sql,
                          ParametriSql& parametri);

class TFrameDDTRicerche : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameDDTRicerche(QWidget* parent = nullptr);

    // Set by the editor before Inizializza.
    TTabXForm** SlotContesto = nullptr;
    bool ModoCarico = false;
    QString TipoCliFor;                         // "F" or "C"
    QString FiltroEmittente, FiltroDestinatario, FiltroIdSerDoc;
    plat::Query* QueryDDT = nullptr;            // the notes list (read-only display of the current note)

    // Set by the frame.
    QString TabellaTestataDDT, TabellaRigheDDT;

    // Table names by the kind; the current-note display on QueryDDT and
    // QueryAux1 on the context's archive and main transaction.
    void Inizializza();
    // The command buttons and the code button; the code button's caption
    // and the current-note code and name by TipoCliFor.
    void AbilitaControlli(bool abilita);
    // Empties every criterion and filter except the name.
    void AnnullaCriteriDiRicerca();
    TCriteriDDT Criteri() const;
    // Appends one "AND (...)" line per active criterion (values bound,
    // :RIC_... parameters) and returns the summary.
    QString AggiungiSQLCriteriDiRicerca(QStringList& sql, ParametriSql& parametri);
    // Clears the criteria with the warning when the note would not be
    // visible under them; true when it is (or no criterion is active). A
    // failed check is shown and leaves the criteria.
    bool PresenzaInGriglia(const QString& idNota);
    // "&Cliente" / "&Fornitore": the register look-up, its code into
    // EditCodiceCliente.
    void ButtonClienteClick();

    QPushButton *ButtonAttivaSel, *ButtonAnnullaSel, *ButtonRitorna, *ButtonChiudi, *ButtonCliente;
    QPushButton *ButtonDataNumero, *ButtonID, *ButtonDataNumeroFine, *ButtonTestoContenuto;
    QLineEdit *EditDataDoc, *EditDataDocFine, *EditNumero, *EditNumeroFine, *EditID, *EditCodiceCliente, *EditTestoContenuto;
    QPlainTextEdit* MemoRagSoc;
    // The current note, read-only.
    plat::DataSource* SourceDDT;
    plat::DBEdit *DBEditDataDoc, *DBEditNumero, *DBEditID, *DBEditCodiceCliente, *DBEditRagSoc;

    plat::Query QueryAux1;   // main transaction

private:
    TTabXForm* ctx() const { return SlotContesto ? *SlotContesto : nullptr; }
    bool fornitore() const { return TipoCliFor == QLatin1String("F"); }
};

} // namespace warf
