#pragma once
// What tells one kind of document editor from another, as data: the
// skeleton (EditorDocumento.h) reads it, and an editor adds only its own
// frames and steps.
#include <QString>
#include <QStringList>

namespace warf {

struct TDescrittoreDocumento {
    // LINEE.TIPO of the kind's lines ("DDT", "DCAR", "ORDC", ...).
    QString TipoLinea;
    // Header and rows tables and the rows' column holding the header ID
    // ("CODICEFATTURA" for invoices).
    QString TabellaTestata;
    QString TabellaRighe;
    QString ColonnaDocumento;
    // Incoming documents (loads, purchases) rather than outgoing ones.
    bool Carico = false;
    // Window title before " - Utente: ...", and the caption of the first tab.
    QString Titolo;
    QString SchedaTestata;
    // The user parameter that keeps the last line used ("UltimaLineaDDT").
    QString ParametroUltimaLinea;
    // The warning when the user's last line is not valid for the kind.
    QString MessaggioLineaNonValida;
    // Read-only reasons of a moved document and of an invoiced one (the
    // latter empty for kinds that are never invoiced), and the per-user
    // setting that lets a user work on invoiced documents all the same.
    QString MotivoMovimentato;
    QString MotivoFatturato;
    QString EccezioneFatturato;
    // The invoiced mark counts only on a moved document, as the stronger
    // reason ("evaded" orders): a document marked but not moved stays
    // editable. Otherwise each mark makes the rows read-only on its own.
    bool FatturatoSoloSeMovimentato = false;
    // The notebook's pages after the search page, from page 3 on, by name:
    // the verification pages and the quick-rows page of the kinds that
    // have them.
    QStringList PagineAggiuntive{QStringLiteral("Barcode Ver"), QStringLiteral("Imballo Ver"),
                                 QStringLiteral("DDTCar Barcode Ver"), QStringLiteral("Testo rapido")};
    // Leaving the rows tab goes to the tab chosen even when the closing of
    // the rows stopped on a step (the rows are then left as they are);
    // otherwise the rows tab stays.
    bool UscitaTestoAncheSeChiusuraFerma = false;
    // Closing the window while the rows page is shown runs the closing of
    // the rows first; otherwise the window closes on the rows as they are
    // (the close rule keeps changed rows from being lost).
    bool ChiudiRigheAllaChiusura = true;
    // The closing of the rows deletes a document left empty (no row, no
    // number: one numbered at its closing), by the list's deletion with its
    // checks (the kind's closing step calls EliminaClick on DocumentoVuoto).
    // A program told to quit on the rows page deletes it the same way,
    // without a word. Otherwise an empty document stays, as the closing
    // keeps it.
    bool ChiusuraEliminaVuoto = false;
    // Layout situations (STOPOS1 / STOASP1) of the window and its list.
    int SituazioneFinestra = 0;
    int SituazioneLista = 0;
};

} // namespace warf
