#pragma once
// The search page of the transport-note editor: the shared document search
// page on the note tables of the kind (customer side for outgoing notes,
// supplier side for incoming ones), with the filters other commands of the
// editor set (sender, recipient, the note found by its document series).
//
// The window sets the context, the kind and the notes list before
// Inizializza and handles the four command buttons itself.
#include "documents/core/ricerche/FrameRicercheDocumento.h"

namespace warf {

// What the search page holds, as typed (the filters as set by the editor).
struct TCriteriDDT : TCriteriDocumento {
    QString FiltroEmittente, FiltroDestinatario, FiltroIdSerDoc;
    QString TipoCliFor;   // "F": supplier code and name; anything else: customer
};

// The shared criteria on the header table `testata` (its rows in `righe`)
// followed by the editor's filters, each value bound as a :RIC_...
// parameter; returns the summary. The name criterion needs the list's
// join to CLIENTI or FORNITO.
QString ComponiCriteriDDT(const TCriteriDDT& criteri, const QString& testata, const QString& righe, QStringList& sql,
                          ParametriSql& parametri);

class TFrameDDTRicerche : public TFrameRicercheDocumento {
    Q_OBJECT
public:
    explicit TFrameDDTRicerche(QWidget* parent = nullptr);

    // Set by the editor before Inizializza.
    bool ModoCarico = false;
    QString TipoCliFor;                         // "F" or "C"
    QString FiltroEmittente, FiltroDestinatario, FiltroIdSerDoc;
    QPointer<plat::Query> QueryDDT;   // the notes list (read-only display of the current note)

    // Set by the frame.
    QString TabellaTestataDDT, TabellaRigheDDT;

    TTabelleRicerca Tabelle() const override;
    // Table names by the kind; the current-note display on QueryDDT and
    // QueryAux1 on the context's archive and main transaction.
    void Inizializza();
    // Empties every criterion and filter except the name.
    void AnnullaCriteriDiRicerca() override;
    TCriteriDDT Criteri() const;
    QString AggiungiSQLCriteriDiRicerca(QStringList& sql, ParametriSql& parametri) override;
};

} // namespace warf
