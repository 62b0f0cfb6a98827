// The invoice rows' information panel, the row's ledger account, the photo
// of the row's article and its DHL line.
#include <QLabel>
#include <QLineEdit>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/InfoArticoloRiga.h"
#include "documents/core/rows/IntegrDHLForm.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// Refreshes the panel in a fixed order: clear first, then check, then read. Each early return
// therefore leaves the panel empty instead of showing the previous article's figures.
void TFrameFattureTestoEdit::DecodificaInfo()
{
    // A refresh still waiting on the timer is dropped, since this call already does its work;
    // otherwise the same code could be read twice.
    if (TimerInfo) TimerInfo->Ferma();
    AzzeraInfo();
    if (!testo_ || !ModuloDoc || !ModuloDoc->ModuloMagazzino) return;
    if (EditCodiceArticolo->text().trimmed().isEmpty()) return;
    // The warehouse of the invoice's line and its opening, once per load.
    if (!magazzinoInfoLetto_) {
        MagazzinoInfoRiga(*ModuloDoc, testo_->TabellaTestata(), testo_->IDFattura, magazzinoInfo_, aperturaInfo_);
        // Set after the read, so a read that raises leaves the flag false and the next refresh
        // tries again.
        magazzinoInfoLetto_ = true;
    }
    TRichiestaInfoRiga r;
    r.Codice = EditCodiceArticolo->text();
    r.Estensione = EditEstCod->text();
    r.Parte = testo_->Testata.CodiceCliFor;
    r.Acquisto = Acquisto;
    r.Magazzino = magazzinoInfo_;
    r.Apertura = aperturaInfo_;
    // The panel reads on the rows' own transaction, which may not be running yet at this point.
    plat::Transaction& tr = *testo_->Righe().Transazione();
    tr.startIfNeeded();
    if (DecodificaInfoRiga(*this, *testo_->Righe().Database(), tr, *ModuloDoc->ModuloMagazzino, r, this)) ++LettureInfo;
}

// Writes the chosen account into the current row. Read-only or held rows stop it before the search
// opens, and a failed search or an empty answer leaves the row as it was.
void TFrameFattureTestoEdit::ButtonContoClick()
{
    if (!testo_ || !ModuloDoc || TestoSolaLettura || testo_->RigheTrattenute) return;
    TRicercaSemplice d;
    d.Tabella = QStringLiteral("PCONTI");
    d.SituazioneForm = 194;
    d.SituazioneGriglia = 195;
    d.Campi = {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
               {QStringLiteral("MASTRO"), QStringLiteral("Mastro")},
               {QStringLiteral("CONTO"), QStringLiteral("Conto")},
               {QStringLiteral("SOTTOCONTO"), QStringLiteral("Sottoconto")},
               {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")},
               {QStringLiteral("NATURA"), QStringLiteral("Natura")}};
    d.Focus = d.Ritorno = QStringLiteral("CODICE");
    // The typed account only positions the list: it goes into the request
    // as an element's value, escaped by the request writer.
    TZynRicerca r;
    PreparaRicercaSemplice(r, d, 202, EditConto->text());
    const TTabXForm* ctx = ModuloDoc->Contesto();
    QString risposta;
    if (!EseguiRicerca(r, ctx ? ctx->NumUtente : 0, risposta,
                       TRegoleRicercaAzinel{true, QStringLiteral("Errore nell'accesso alla DLL Azinel")}))
        return;
    if (risposta.isEmpty()) return;
    plat::MemTable& t = Righe();
    // The row must be in edit state before its field is set; a row already being edited keeps its
    // pending changes.
    if (!t.isEditing()) t.edit();
    EditConto->setFocus();
    t.fieldByName(QStringLiteral("CONTO")).setValue(risposta);
}

void TFrameFattureTestoEdit::EditContoChange()
{
    // The old description goes at once, so it does not stand beside a different code during the
    // wait. Three keys typed 100 ms apart restart the timer each time and lead to one read, 200 ms
    // after the third.
    StaticConto->clear();
    if (TimerConto) TimerConto->Riavvia();
}

void TFrameFattureTestoEdit::TimerContoTimer()
{
    // Stopped before anything else, so one pause in typing gives one look-up, even when the code
    // is empty.
    if (TimerConto) TimerConto->Ferma();
    const QString conto = EditConto->text();
    if (conto.isEmpty() || !testo_) return;
    plat::Transaction& tr = *testo_->Righe().Transazione();
    tr.startIfNeeded();
    plat::Statement st(testo_->Righe().Database(), &tr);
    ImpostaIstruzione(st, QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), conto}});
    st.execQuery();
    // A code with no record leaves the field untouched, which EditContoChange has already emptied;
    // a null description shows as empty text.
    if (!st.eof()) StaticConto->setText(st.field(0).isNull() ? QString() : st.field(0).asString());
    st.close();
}

void TFrameFattureTestoEdit::ButtonVykPhotoClick()
{
    if (!testo_ || !ModuloDoc || TestoSolaLettura || testo_->RigheTrattenute) return;
    ScegliFotoRiga(Righe(), ModuloDoc->Contesto(), this);
}

void TFrameFattureTestoEdit::IntegrazioniDHL()
{
    // Purchase rows return silently, while sales rows that are read-only or held get a notice.
    if (!testo_ || Acquisto) return;
    if (TestoSolaLettura || testo_->RigheTrattenute) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    IntegrazioniDHLRiga(Righe(), this, QStringLiteral("QUANTITA"));
}

} // namespace warf
