// The scans of the picking check (document barcode, carton type, transit
// location, article), the manual quantity, the saved situation, the exit
// check, the operator of the note and the picks of the location classes.
#include <QLineEdit>
#include <QPushButton>
#include <QButtonGroup>
#include <QTableView>
#include <cmath>

#include "articles/commands/UbicazioniArticolo.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/NoteVerifica.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/Registro.h"
#include "picking/verifiche/FrameDDTBarcodeVer.h"
#include "platform/db/Query.h"

namespace warf {

namespace {
// A NULL column becomes an empty string; other values lose their surrounding blanks.
QString testoCampoQ(plat::Query& q, int i) { return q.field(i)->isNull() ? QString() : q.field(i)->asString().trimmed(); }
} // namespace

void TFrameDDTBarcodeVer::avviso(const QString& testo) { AvvisoLettore(testo, this); }

void TFrameDDTBarcodeVer::EditBarcodeInvio()
{
    // The scan is held in its own string because LetturaScansione clears the edit while still
    // working.
    const QString letto = EditBarcode->text();
    LetturaScansione(letto);
}

// One box takes several kinds of barcode, and the order of the tests decides what a scan means:
// document, carton type, transit location, then article. The first kind that recognises the text
// ends the scan, so moving a test changes how ambiguous codes are read.
void TFrameDDTBarcodeVer::LetturaScansione(const QString& letto)
{
    // The document barcode: everything checked closes the note, otherwise
    // a new carton.
    QString linea, numero, data;
    if (VerificaSerDoc(letto, linea, numero, data)) {
        EditBarcode->clear();
        // After fine() the method returns without touching the box, since fine() puts the focus on
        // the list page's search field and a setFocus here would take it back. A refused question
        // falls through to the clearing below.
        if (TotaleSparati == TotaleArticoli) {
            if (DomandaLettore(QStringLiteral("Sono stati evasi tutti gli articoli del documento.\r\nChiudo e scarico?"), nullptr, this)) {
                fine();
                return;
            }
        } else {
            nuovoCollo();
        }
        EditBarcode->clear();
        EditBarcode->setFocus();
        return;
    }
    // The destructor empties the box and refocuses it on each return from here on, and also when
    // an exception passes through. It is declared after the document branch so that it does not
    // disturb the focus set by fine().
    struct Pulisci {
        QLineEdit* e;
        ~Pulisci()
        {
            e->clear();
            e->setFocus();
        }
    } pulisci{EditBarcode};
    QString tipo;
    if (VerificaTipoCartone(letto, tipo)) {
        if (IdColloScelto().isEmpty()) {
            Avviso(QStringLiteral("Nessun cartone selezionato"));
            return;
        }
        // A separate transaction commits the carton type at once, independently of the shared
        // IBTransaction1.
        plat::Transaction tr(&contesto()->IBDatabase1);
        try {
            tr.start();
            plat::Query q(&contesto()->IBDatabase1, &tr);
            ImpostaIstruzione(q, QStringLiteral("UPDATE PKLISTCOLLI SET TIPOCARTONE = :TIPO WHERE ID = :ID"),
                              {{QStringLiteral("TIPO"), tipo.toLongLong()}, {QStringLiteral("ID"), IdColloScelto().toLongLong()}});
            q.execSQL();
            tr.commit();
        } catch (const std::exception& e) {
            tr.forceEnd();
            Errore(TestoErrore(QStringLiteral("Errore interno durante l'assegnazione del tipo cartone:"),
                               QString::fromUtf8(e.what())));
            return;
        }
        // Reached after a successful commit only; on failure the shown type and
        // DieciPaiaConfermato stay as they were.
        decodificaTipoCartone();
        DieciPaiaConfermato = false;
        return;
    }
    // isHidden() is true when the box itself was hidden, not when merely its page is out of sight,
    // so the option still counts on a covered page. CheckUbicazione runs only if both conditions
    // hold.
    if (CheckAbilitaUbicazTrans->isChecked() && !CheckAbilitaUbicazTrans->isHidden() && CheckUbicazione(letto)) return;
    // Tested after carton types and locations, so that those can still be scanned once all pieces
    // are picked.
    if (TotaleSparati == TotaleArticoli) {
        Informazione(QStringLiteral("Sono già stati evasi tutti gli articoli del documento"));
        return;
    }
    if (Layout == TLayout::Seriale) {
        // The serial scan writes the rows: the note is free meanwhile.
        rilascia();
        LetturaBarcodeKELV2019(letto);
        riblocca();
        return;
    }
    if (ModoVyk) {
        LetturaBarcodeVyk(letto);
        return;
    }
    QString codice = letto;
    // With both settings on, the article code is the ten characters after the first four:
    // "ABCD1234567890XY" gives "1234567890". A scan of four characters or fewer gives an empty
    // code.
    if (tabX("AbilitaSerialiVirtuali") == QLatin1String("1") && tabX("TipoBarcode") == QLatin1String("BAG"))
        codice = letto.mid(4, 10);
    LetturaBarcodeBase(codice);
    ModuloDocumenti->VerificaSegnalazioniDDT(IdDocumento);
}

// Recognises the open note by its own SERDOC or, outside ModoCarico, by that of an order it
// fulfils. The three output strings are emptied first and filled only when the result is true. The
// shared transaction is started if needed and left open.
bool TFrameDDTBarcodeVer::VerificaSerDoc(const QString& letto, QString& linea, QString& numero, QString& data)
{
    linea.clear();
    numero.clear();
    data.clear();
    if (letto.isEmpty()) return false;
    TTabXForm* ctx = contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Reads columns 1 to 3 by position for both queries, so the two SELECT lists must keep the
    // same column order.
    auto uscita = [&] {
        linea = testoCampoQ(q, 1);
        numero = testoCampoQ(q, 2);
        data = q.field(3)->isNull() ? QString() : q.field(3)->asString();
    };
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT FIRST 1 ID, LINEA, NDOCUMENTO, DATADOCUMENTO FROM ") +
                          checkedIdentifier(TabellaTestata) + QStringLiteral(" WHERE SERDOC = :S ORDER BY ID"),
                      {{QStringLiteral("S"), letto}});
    q.open();
    if (!q.isEmpty()) {
        const QString l = testoCampoQ(q, 1);
        bool ok = false;
        // The scan minus as many characters as LINEA has must be the note's id. With LINEA "A" and
        // scan "A000123" the rest is "000123", read as 123, which matches IdDocumento "123"; the
        // conversion drops the leading zeros. A rest that is not a number counts as "0". Once a
        // header has this SERDOC a mismatch is final, and the order lookup is not tried.
        const qint64 n = letto.mid(l.size()).toLongLong(&ok);
        if ((ok ? QString::number(n) : QStringLiteral("0")) != IdDocumento) return false;
        uscita();
        return true;
    }
    q.close();
    // The order lookup names RIGHEDDT and DDT outright instead of using TabellaTestata and
    // TabellaRighe, so it is left out in ModoCarico. It goes from the order through its MOVORD
    // rows to the rows of this note, and :ID keeps out other notes that fulfil the same order.
    if (ModoCarico) return false;
    // An order whose commitments this note fulfils.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT FIRST 1 D.ID, D.LINEA, D.NDOCUMENTO, D.DATADOCUMENTO FROM ORDC O "
                                     "JOIN MOVORD M ON M.RIFIDDOC = O.ID AND M.RIFLINEADOC = O.LINEA "
                                     "JOIN RIGHEDDT R ON R.RIFMOVORD = M.ID AND R.CODICEDOCUMENTO = :ID "
                                     "JOIN DDT D ON D.ID = R.CODICEDOCUMENTO WHERE O.SERDOC = :S"),
                      {{QStringLiteral("ID"), IdDocumento.toLongLong()}, {QStringLiteral("S"), letto}});
    q.open();
    if (q.isEmpty()) return false;
    uscita();
    return true;
}

// Counts one piece of the scanned article. Rows, visibility flags and table share the same index,
// so RighePicking must return the rows in table order for the found row to be the one written.
void TFrameDDTBarcodeVer::LetturaBarcodeBase(const QString& codice)
{
    const std::vector<TRigaPicking> righe = RighePicking();
    std::vector<bool> visibili(righe.size());
    for (size_t i = 0; i < visibili.size(); ++i) visibili[i] = Visibile(int(i));
    const int i = TrovaRigaScansione(righe, codice, visibili);
    if (i < 0) {
        avviso(QStringLiteral("Articolo non trovato nel testo di questo documento"));
        return;
    }
    ImpostaRigaCorrente(i);
    // In this mode the scan only selects the row; the quantity comes from the location list opened
    // by ButtonBSCARUBIClick.
    if (ModoVerifica == ModoClasse) {
        ButtonBSCARUBIClick();
        return;
    }
    // The piece is counted on a copy. A non-empty answer from ContaPezzo is the reason for
    // refusal, and the table row then stays as it was.
    TRigaPicking r = righe[size_t(i)];
    if (const QString no = ContaPezzo(r, TotaleSparati, ProssimoOrdine); !no.isEmpty()) {
        Informazione(no);
        return;
    }
    scriviRiga(i, r);
    aggiornaEtichette();
    // The operator is written with the first counted piece. The flag drops once that write is
    // committed, so after a failed write the next piece tries again.
    if (AssegnaOperatore) AssegnaOperatoreCorrente();
}

void TFrameDDTBarcodeVer::ButtonImpostaQtaClick()
{
    if (ModoVyk) {
        ModificaQuantitaVyk();
        return;
    }
    const int i = RigaCorrente();
    if (i < 0) return;
    // Two checks guard the manual quantity: the first decides whether this row may be edited at
    // all, before anything is asked, and the second judges the typed value. The box opens with the
    // quantity already picked, and cancelling it leaves the row untouched.
    TRigaPicking r = rigaPicking(i);
    if (const QString no = ControlloQuantitaManuale(r, TotaleArticoli, TotaleSparati); !no.isEmpty()) {
        Avviso(no);
        return;
    }
    QString valore = QString::number(r.QuantitaEvasa);
    if (!InputQuery(QStringLiteral("Articolo ") + r.Codice, QStringLiteral("Inserire quantità"), valore, this)) return;
    if (const QString no = QuantitaManuale(r, valore, TotaleSparati, ProssimoOrdine); !no.isEmpty()) {
        Avviso(no);
        return;
    }
    scriviRiga(i, r);
    aggiornaEtichette();
    if (AssegnaOperatore) AssegnaOperatoreCorrente();
}

// ---------------------------------------------------------------- situation

void TFrameDDTBarcodeVer::ButtonSalvaSituazioneClick()
{
    if (TotaleSparati == 0) {
        Avviso(QStringLiteral("Non è stato ancora prelevato nessun articolo"));
        return;
    }
    if (!scrivibile()) return;
    if (!DomandaLettore(QStringLiteral("Salvare la situazione attuale?"), nullptr, this)) return;
    if (SalvaSituazione()) Informazione(QStringLiteral("Situazione salvata"));
}

bool TFrameDDTBarcodeVer::SalvaSituazione()
{
    if (GroupTipoUbicazione->isEnabled()) return true;
    if (SolaLettura) return false;
    // Just the rows with picked pieces get a tag, made of the user, the quantity and the pick
    // order. The tags are gathered before the lock goes, so the write works on a fixed list.
    std::vector<TTagArticolo> tag;
    for (const TRigaPicking& v : RighePicking())
        if (v.QuantitaEvasa > 0) tag.push_back({v.Codice, v.Estensione, TestoInfoPicking(utente(), v.QuantitaEvasa, v.Ordine)});
    // The write touches the note's own rows, so the editor's lock must be let go first. It is
    // taken again whatever the outcome, and the outcome is returned afterwards.
    rilascia();
    const bool ok = ScriviTagRighe(contesto(), TabellaRighe, QStringLiteral("CODICEDOCUMENTO"), IdDocumento.toLongLong(), tag,
                                   &NoteConInfoPicking, QStringLiteral("Errore interno durante il salvataggio della situazione"));
    TabBarcodeVer.first();
    riblocca();
    return ok;
}

bool TFrameDDTBarcodeVer::ControlloUscita()
{
    // Leaving with pieces missing needs the user's consent, and the serial layout must also pass
    // registroSeriali, which is not called if the user chose to stay. Any refusal puts the focus
    // back on the scan box.
    bool esito = true;
    if (TotaleSparati < TotaleArticoli)
        esito = DomandaLettore(QStringLiteral("Non è stata completata la verifica di tutti i barcode. Uscire lo stesso?"), nullptr, this);
    if (esito && Layout == TLayout::Seriale) esito = registroSeriali();
    if (!esito) EditBarcode->setFocus();
    return esito;
}

// Stores the current user as the note's operator. The result is true even after a database error,
// which is shown but does not stop the picking.
bool TFrameDDTBarcodeVer::AssegnaOperatoreCorrente()
{
    if (SolaLettura) return true;
    rilascia();
    TTabXForm* ctx = contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("UPDATE ") + checkedIdentifier(TabellaTestata) +
                                 QStringLiteral(" SET OPERATORE = :OP WHERE ID = :ID"),
                          {{QStringLiteral("OP"), utente()}, {QStringLiteral("ID"), IdDocumento.toLongLong()}});
        q.execSQL();
        // The retaining commit makes the change permanent but keeps the shared transaction open
        // for its other users. AssegnaOperatore is cleared after it, so a failed commit leaves the
        // flag set.
        ctx->IBTransaction1.commitRetaining();
        AssegnaOperatore = false;
    } catch (const std::exception& e) {
        // A failing rollback is swallowed so that the original error is still shown and the lock
        // is still retaken.
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'aggiornamento dell'operatore nel documento:"),
                           QString::fromUtf8(e.what())));
    }
    riblocca();
    return true;
}

// ---------------------------------------------------------------- location classes

void TFrameDDTBarcodeVer::ButtonBSCARUBIClick()
{
    const int i = RigaCorrente();
    if (i < 0 || Layout != TLayout::Classe) return;
    TRigaPicking r = rigaPicking(i);
    // A row receives its pick order when it is first opened, and keeps it even if the list is then
    // cancelled. With ProssimoOrdine at 3 the row gets 3 and the next new one gets 4; a row that
    // already has an order keeps it.
    if (r.Ordine <= 0) {
        r.Ordine = ProssimoOrdine++;
        scriviRiga(i, r);
    }
    auto lista = TListaUbicazioniForm::CreateDocPrelievo(this, ModuloDocumenti, r.Codice, r.Estensione,
                                                         QStringLiteral("OPERATIVA"), IdDocumento, r.StoUbicaz,
                                                         ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT"),
                                                         QString::number(RadioTipoUbicazione->checkedId()));
    if (!lista || lista->showModal() != plat::mrOk) return;
    // The rows are read again here so that the order just assigned is included. ApplicaPrelievo
    // spreads the pick over the article's rows and returns the indexes to store, which is why
    // several rows may be written for one pick.
    std::vector<TRigaPicking> righe = RighePicking();
    for (int x : ApplicaPrelievo(righe, r.Codice, r.Estensione, lista->TestoPick, lista->TotalePrelevato, TotaleSparati))
        scriviRiga(x, righe[size_t(x)]);
    aggiornaEtichette();
    // The row the pick started from is made current again after the writes.
    ImpostaRigaCorrente(i);
}

// Writes the picks of the location classes into the NOTE of the document's rows, as one unit:
// either all articles are updated or none. The lock is released for the write and retaken on
// success and on failure alike.
void TFrameDDTBarcodeVer::RiportaUbicazioni()
{
    if (Layout != TLayout::Classe || !scrivibile()) return;
    rilascia();
    TTabXForm* ctx = contesto();
    QString sql;
    ParametriSql par;
    bool riuscito = true;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The existing notes are read before any update, because NoteRiportoPick builds the new
        // texts from them.
        const std::vector<TNotaArticolo> prime = PrimeNoteArticoli(
            RigheNoteDocumento(q, TabellaRighe, QStringLiteral("CODICEDOCUMENTO"), IdDocumento.toLongLong()));
        // The statement has no row id, so all rows of the document with the same article and
        // extension receive the same note. COALESCE is needed because a NULL extension would not
        // compare equal to any parameter.
        sql = QStringLiteral("UPDATE ") + checkedIdentifier(TabellaRighe) +
              QStringLiteral(" SET NOTE = :NOTE WHERE CODICEDOCUMENTO = :ID AND CODICEARTICOLO = :ART AND "
                             "COALESCE(ESTENSIONECODICE, '') = :EST");
        // Every article is tried; the first failure rolls the whole
        // write-back back.
        for (const TNotaArticolo& n : NoteRiportoPick(RighePicking(), prime, utente())) {
            // Rebuilt for each article, so that a logged failure carries the values that caused
            // it.
            par = {{QStringLiteral("NOTE"), n.Note},
                   {QStringLiteral("ID"), IdDocumento.toLongLong()},
                   {QStringLiteral("ART"), n.Codice},
                   {QStringLiteral("EST"), n.Estensione}};
            try {
                ImpostaIstruzione(q, sql, par);
                q.execSQL();
            } catch (const std::exception& e) {
                // Later failures are still counted but no longer shown, which spares the user a
                // series of messages.
                if (riuscito) {
                    SalvaErroreSql(sql, par);
                    Errore(TestoErrore(QStringLiteral("Errore interno durante l'aggiornamento delle note testo"),
                                       QString::fromUtf8(e.what())));
                }
                riuscito = false;
            }
        }
        if (riuscito) ctx->IBTransaction1.commitRetaining();
        else ctx->IBTransaction1.rollbackRetaining();
    } catch (const std::exception& e) {
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'aggiornamento delle note testo"), QString::fromUtf8(e.what())));
    }
    riblocca();
}

// ---------------------------------------------------------------- end

void TFrameDDTBarcodeVer::fine()
{
    // "&Fine", the rows closed, the stock unloaded, then the document
    // barcode search of the list page, as the user would press them.
    ButtonFine->click();
    // Climbs the parents to the editor's form, whatever containers lie between. This happens after
    // the click on ButtonFine, so that click must not destroy this frame. Without such a form the
    // remaining steps are left out.
    auto* f = [this]() -> TDDTForm* {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* d = dynamic_cast<TDDTForm*>(w)) return d;
        return nullptr;
    }();
    if (!f) return;
    // The order matters: the rows page is closed before the stock is unloaded, and the focus moves
    // last so that neither click can take it away. ButtonChiudi may be null and is then skipped.
    if (f->FrameDDTTestoButton1->ButtonChiudi) f->FrameDDTTestoButton1->ButtonChiudi->click();
    f->FrameDDTEdit1_1->ButtonScaricaMagazzino->click();
    f->FrameDDTEdit1_1->EditRicercaSerDoc->setFocus();
}

} // namespace warf
