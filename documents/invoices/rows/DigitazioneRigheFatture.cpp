// Typing the rows of an invoice: the invoice's price rules on the row
// core's article fill, the field events and the Enter sequence of the
// invoice's fields, the quantity exit, free goods, chains and linked
// articles, the two discount commands and the pro-forma line. The bodies
// are the row core's (ArticoloRiga, CampiRiga, SequenzaInvio,
// StrumentiRiga, RicercheRiga); what is the invoice's is told here.
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/rows/RicercheRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/DelegatoCelle.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace warf {

namespace {

// Only the trimmed text "1" means on: " 1 " is on, while an empty text, "01" and "true" are off.
// Without a module tabX returns an empty string, so every switch then reads as off.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

const QString kQuantita = QStringLiteral("QUANTITA");

// The grid columns a "." is typed as "," in.
bool colonnaNumerica(const QString& c)
{
    // Built once, at the first call. The match is exact and case-sensitive, so the names must be
    // spelled as the model's fields give them. Both legaTastiGriglia and GridTestoKeyPress use the
    // list: a column missing here keeps its "." in both.
    static const QStringList numeriche{kQuantita,
                                       QStringLiteral("PREZZOUNITARIO"),
                                       QStringLiteral("SCONTO"),
                                       QStringLiteral("SCONTO2"),
                                       QStringLiteral("SCONTO3"),
                                       QStringLiteral("IMPORTO")};
    return numeriche.contains(c);
}

// The cell editors of a numeric column take "." as ","; its cells are
// painted as the grid's others are, by the module's cell painter.
class DelegatoPunto : public TDelegatoCelle {
public:
    using TDelegatoCelle::TDelegatoCelle;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* w = TDelegatoCelle::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) PuntoInVirgola(e);
        return w;
    }
};

} // namespace

QString TFrameFattureTestoEdit::tabellaTestata() const
{
    // The name is joined to the SQL of VerificaLineaProforma as text, because a parameter cannot
    // stand for a table; it has to stay one of these constants.
    return Acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE");
}

TSequenzaInvio* TFrameFattureTestoEdit::Sequenza() const { return campi_riga_ ? &campi_riga_->Sequenza() : nullptr; }

// ---------------------------------------------------------------- set-up

void TFrameFattureTestoEdit::preparaArticolo()
{
    // testo_ and ModuloDoc are used without a test, so Inizializza calls this once both are there;
    // preparaSequenza in turn needs the articolo_ built here. The braces below fill
    // TStatoArticoloRiga by position, so its member order matters.
    TRigheDocumento& righe = testo_->Righe();
    articolo_ = std::make_unique<TArticoloRiga>(
        righe, *ModuloDoc,
        TStatoArticoloRiga{TipoCliFor, testo_->Testata.CodiceCliFor, testo_->CodIvaDocumento, testo_->AgenteCliente,
                           testo_->PrimoCodIva, testo_->Descrizione2NeiDoc, Acquisto, MantieniValoriRiga,
                           UltimoCodiceArticolo, PrioritaPrezzoFornitore},
        Acquisto);
    TArticoloRiga& a = *articolo_;
    a.TabX = [this](const QString& nome) { return tabX(nome); };
    a.Regole.RigaBloccataConserva = true;
    a.Regole.PrezzoVenditaSoloDaFascia = true;
    // A sales row takes the agent only while the rows page is shown.
    a.AgentiInRighe = [this] {
        // A property never set reads as 0, so a sales row gets no agent until the mark is 1. The
        // field sequence asks this same callback through pol.AgentiInRighe, which keeps the two in
        // step.
        return !Acquisto && testo_->Righe().TableTesto.property(kTagPulsanteRiga).toInt() == 1;
    };
    a.TestoNoteArticolo = [this](const TArticolo& art, double) {
        return TArticoloRiga::NoteDaRiportare(art.Note, acceso(tabX(QStringLiteral("AbilitaTagRiportoNoteArt"))));
    };
    if (Acquisto) a.PrezzoCarico = [this](const TArticolo& art, bool bloccata) { prezzoAcquisto(art, bloccata); };
    a.AgganciaCatena = [this](const TArticolo&) { return AgganciaCatena(); };
    a.AgganciaArticoloColl = [this](const QString&, const QString&, double) { return AgganciaArticoloColl(); };
}

void TFrameFattureTestoEdit::preparaSequenza()
{
    // The second code only on purchase rows; the VAT code's change marks
    // nothing: its exit does nothing on invoice rows.
    const TCampiRiga campi = CampiRigaPerNome(*this, Acquisto);
    TPoliticaCampiRiga pol;
    pol.TabX = [this](const QString& n, bool u) { return tabX(n, u); };
    pol.TipoCliFor = [this] { return TipoCliFor; };
    pol.CodiceCliente = [this] { return testo_->Testata.CodiceCliFor; };
    pol.Decimali = [this] { return testo_->Decimali.Decimali; };
    pol.Sospesa = [this] { return TestoSolaLettura || !testo_ || testo_->RigheTrattenute; };
    pol.SolaLettura = [this] { return TestoSolaLettura || testo_->RigheTrattenute; };
    pol.Caricamento = [this] { return stato_ && stato_->CaricamentoRighe; };
    pol.AgganciaArticolo = [this] { return AgganciaArticolo(EditCodiceArticolo->text(), EditEstCod->text()); };
    pol.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    pol.FocusCodice = [this] { SettaFocusIniziale(); };
    pol.NuovaRiga = [this] { NuovaRiga(); };
    pol.UscitaCodice = [this] { EditCodiceArticoloExit(); };
    pol.AgentiInRighe = [this] { return articolo_->AgentiInRighe(); };
    pol.Omaggio = [this](const TArticolo& a) { AgganciaOmaggio(a); };
    pol.Catena = [this](const TArticolo&) { AgganciaCatena(); };
    // The four lists must already be loaded, which is why Inizializza calls CaricaListeFocus
    // first. The callbacks above capture this and read testo_ and articolo_ when they are called,
    // not now.
    campi_riga_ = std::make_unique<TGestoreCampiRiga>(
        *this, testo_->Righe(), *ModuloDoc, campi,
        TListeInvio{ListaCampiOrigine, ListaCampiDestinazione, ListaCampiDecodifica, ListaCampiNuovoRecord, eccezioni_},
        std::move(pol));
    // Tab runs the steps where it was pressed.
    campi_riga_->Sequenza().TabSulPosto = true;
    // Enter on the code or extension of a kit offers its explosion.
    campi_riga_->Sequenza().CercaDistinta = [this] { CercaDistinta(); };
    campi_riga_->CollegaArticolo(*articolo_);
    articolo_->MostraCampiArticolo = [this](bool abilitato) { mostraCampiArticolo(abilitato); };
    campi_riga_->SeguiCodiceMemorizzato();
    TimerCodIVA = campi_riga_->TimerCodIVA();
    // Another row became current: a freed article is forgotten and the
    // lock of the row's article decided again (its code may read the same).
    connect(&testo_->Righe().TableTesto, &plat::Dataset::afterScroll, this, plat::guarded([this] {
                // Cleared before the call, because EditCodiceArticoloChange hands the flag to
                // CambioCodiceArticolo: left set, it would carry over from the row just left to
                // the one just reached.
                MantieniValoriRiga = false;
                EditCodiceArticoloChange();
            }, this));

    connect(EditCodiceArticolo, &QLineEdit::textChanged, this,
            plat::guarded([this] { EditCodiceArticoloChange(); }, this));
    connect(ButtonImporto, &QPushButton::clicked, this, plat::guarded([this] { ButtonImportoClick(); }, this));
    connect(ButtonApplicaSconto, &QPushButton::clicked, this,
            plat::guarded([this] { ButtonApplicaScontoClick(); }, this));
}

void TFrameFattureTestoEdit::legaTastiGriglia(QTableView& grid)
{
    // PersonalizzaGridTesto sets griglia_ only after this call, so the same grid coming back is
    // recognised here. Without the test it would get a second connection, and each column exit
    // would run twice.
    if (griglia_ == &grid || !modello_) return;
    // A view does not take ownership of a column delegate; the grid is passed as parent so that
    // the delegates are deleted with it.
    for (int c = 0; c < modello_->columnCount(); ++c)
        if (const plat::Field* f = modello_->fieldAt(c); f && colonnaNumerica(f->fieldName()))
            grid.setItemDelegateForColumn(c, new DelegatoPunto(&grid));
    if (!grid.selectionModel()) return;
    connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& ora, const QModelIndex& prima) {
                // Only a change of column counts as an exit: from row 1 to row 2 of QUANTITA
                // nothing runs, from QUANTITA to PREZZOUNITARIO the exit of QUANTITA does. The
                // first cell entered has no valid previous index.
                if (!prima.isValid() || ora.column() == prima.column() || !modello_) return;
                const plat::Field* f = modello_->fieldAt(prima.column());
                if (f) plat::runGuarded([&] { GridTestoColExit(f->fieldName()); }, this);
            });
}

// ---------------------------------------------------------------- article hook

bool TFrameFattureTestoEdit::AgganciaArticolo(const QString& codice, const QString& estensione)
{
    if (!articolo_) return false;
    return articolo_->CompilaRigaDaArticolo(codice, estensione);
}

bool TFrameFattureTestoEdit::AgganciaArticoloScritto(const QString& codice, const QString& estensione)
{
    if (!articolo_) return false;
    UltimoCodiceArticolo = codice;
    // The hook-up reads the code as the fields show it: a row written by a
    // command shows its code at once, and the lock of the code follows the
    // row being written, not the row the command started from.
    {
        // With the signals blocked, setText does not reach EditCodiceArticoloChange, which would
        // decide the lock between the two texts and with MantieniValoriRiga. The lock is decided
        // once below instead, with both texts in place and the flag given as false.
        const QSignalBlocker distacco(EditCodiceArticolo), distaccoEst(EditEstCod);
        if (EditCodiceArticolo->text() != codice) EditCodiceArticolo->setText(codice);
        if (EditEstCod->text() != estensione) EditEstCod->setText(estensione);
    }
    if (campi_riga_ && !LineaProforma) campi_riga_->CambioCodiceArticolo(*articolo_, false);
    return AgganciaArticolo(codice, estensione);
}

void TFrameFattureTestoEdit::prezzoAcquisto(const TArticolo& a, bool bloccata)
{
    // With the bands off, the article's net purchase price is written unless MantieniValoriRiga is
    // set or a locked row already has a price: a locked row at 12.50 keeps it, a locked row at 0
    // or null takes the article's.
    plat::MemTable& t = testo_->Righe().TableTesto;
    plat::Field& prezzo = t.fieldByName(QStringLiteral("PREZZOUNITARIO"));
    const bool vuoto = prezzo.isNull() || prezzo.asFloat() == 0;
    const int decimali = testo_->Decimali.Decimali;
    if (!acceso(tabX(QStringLiteral("DocAbilitaFasceFornito")))) {
        if ((bloccata && !vuoto) || MantieniValoriRiga) return;
        prezzo.setValue(a.PrezzoAcquistoNetto);
        return;
    }
    // Supplier bands: the supplier's band of the invoice, read once per load.
    if (!vuoto && bloccata) return;
    // Transazione2 is set to end when idle, so it may have closed since the last read and has to
    // be started again before use.
    Transazione2.startIfNeeded();
    if (!fasciaLetta_) {
        plat::Statement st(testo_->Righe().Database(), &Transazione2);
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT F.TIPOPREZZO FROM FATTURECAR A JOIN FORNITO F ON F.CODICE = "
                                         "A.CODICEFORNITORE WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), testo_->IDFattura.trimmed().toLongLong()}});
        st.execQuery();
        fasciaFornitore_ = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
        st.close();
        // No invoice found, a null band and a blank one all become "0". fasciaLetta_ is set even
        // then, so the query is not repeated until CaricaTesto clears the flag.
        if (fasciaFornitore_.isEmpty()) fasciaFornitore_ = QStringLiteral("0");
        fasciaLetta_ = true;
    }
    // The quantity goes as the text shown in its field, so the price asked for is the one for the
    // quantity on screen. A result of 0 or less falls back to the article's supplier list price,
    // rounded to the invoice's decimals.
    const double netto = PrezzoFasciaDaProcedura(*testo_->Righe().Database(), Transazione2, decimali, fasciaFornitore_,
                                                 a.Codice, a.Estensione, EditQuantita->text(), QString(), false);
    prezzo.setValue(netto > 0 ? netto : Arrotonda(decimali, a.PrezzoListinoFornitore));
}

// ---------------------------------------------------------------- discounts

void TFrameFattureTestoEdit::ButtonImportoClick()
{
    if (!testo_ || TestoSolaLettura || testo_->RigheTrattenute) return;
    ScontoDaImportoRiga(testo_->Righe().TableTesto, this, [this] { CalcolaImportoRiga(); }, false, true, kQuantita);
    EditImporto->setFocus();
}

void TFrameFattureTestoEdit::ButtonApplicaScontoClick()
{
    if (!testo_ || TestoSolaLettura || testo_->RigheTrattenute) return;
    if (ChiediScontoARighe(testo_->Righe(), this, [this] { CalcolaImportoRiga(); })) SettaFocusIniziale();
}

// ---------------------------------------------------------------- field events

void TFrameFattureTestoEdit::EditQuantitaExit()
{
    if (campi_riga_) campi_riga_->UscitaQuantita();
}

void TFrameFattureTestoEdit::EditEstCodExit()
{
    if (campi_riga_) campi_riga_->UscitaEstensione();
}

void TFrameFattureTestoEdit::EditCodiceArticoloExit()
{
    // Acts only when ImportiIvati() holds and CODICEARTICOLO is not in the decode list. The
    // extension is passed empty because Inizializza hides its field on these invoices. A fill that
    // fails brings the focus back to the code.
    if (!testo_ || !testo_->ImportiIvati() || ListaCampiDecodifica.contains(QStringLiteral("CODICEARTICOLO"))) return;
    if (!AgganciaArticolo(EditCodiceArticolo->text(), QString())) SettaFocusIniziale();
}

// Runs on each change of the code's text and again on each change of row. A pending timer is not
// restarted, so changes at 0 and 300 ms give one refresh, at 400 ms. On a pro-forma line the lock
// of the code is not decided again.
void TFrameFattureTestoEdit::EditCodiceArticoloChange()
{
    // The panel follows the code 400 ms after its first change.
    if (TimerInfo && !TimerInfo->Attivo()) TimerInfo->Riavvia();
    if (!campi_riga_ || !articolo_ || LineaProforma) return;
    campi_riga_->CambioCodiceArticolo(*articolo_, MantieniValoriRiga);
}

void TFrameFattureTestoEdit::GridTestoColExit(const QString& colonna)
{
    if (campi_riga_ && !TestoSolaLettura) campi_riga_->UscitaColonnaGriglia(colonna);
}

QString TFrameFattureTestoEdit::GridTestoKeyPress(const QString& colonna, const QString& testo) const
{
    // Only a text that is exactly "." is replaced, by the separator of the format settings. "1.5"
    // given whole comes back unchanged, and so does a "." in a column such as DESCRIZIONE.
    return testo == QLatin1String(".") && colonnaNumerica(colonna) ? QString(plat::formatSettings().decimalSeparator)
                                                                   : testo;
}

void TFrameFattureTestoEdit::VerificaLineaProforma()
{
    // Reset first, so that a missing testo_, no matching invoice or line, a null and any value but
    // 1 all leave it false. IDFattura must be set before the call; an ID that is no number goes
    // into the query as 0.
    LineaProforma = false;
    if (!testo_) return;
    plat::Database& db = *testo_->Righe().Database();
    // As committed now, on the archive's shared read-only transaction, by a
    // statement kept for the rows' life: no transaction of its own.
    const std::shared_ptr<plat::Statement> st = testo_->Righe().IstruzionePreparata(QStringLiteral("LineaProforma"));
    st->setTransaction(&db.readTransaction());
    ImpostaIstruzione(*st,
                      QStringLiteral("SELECT L.LINEAFTPROFORMA FROM ") + tabellaTestata() +
                          QStringLiteral(" A JOIN LINEE L ON L.NOME = A.LINEA WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), testo_->IDFattura.trimmed().toLongLong()}});
    st->execQuery();
    LineaProforma = !st->eof() && !st->field(0).isNull() && st->field(0).asInteger() == 1;
    st->close();
}

// ---------------------------------------------------------------- rows written for the user

TScritturaRighe TFrameFattureTestoEdit::ScritturaRighe()
{
    // Built afresh for each command and usable only while the frame lives, since its callbacks
    // capture this. testo_ is dereferenced here, so callers must test it first.
    TScritturaRighe s;
    s.Righe = &testo_->Righe();
    s.Modulo = ModuloDoc;
    s.Genitore = this;
    s.Codice = EditCodiceArticolo;
    s.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    s.NuovaRiga = [this] { NuovaRiga(); };
    s.InserimentoRiga = [this] { InserimentoRiga(); };
    s.FocusDopoQuantita = [this] {
        if (!ModuloDoc->ImpostaFocus(*this, QStringLiteral("EditQuantita"), false, ListaCampiOrigine,
                                     ListaCampiDestinazione) &&
            EditPrezzo->isVisible())
            EditPrezzo->setFocus();
    };
    s.DecodificaRigaArticolo = [this](const QString& c, const QString& e) { return AgganciaArticoloScritto(c, e); };
    s.TabX = [this](const QString& n) { return tabX(n); };
    return s;
}

bool TFrameFattureTestoEdit::AgganciaOmaggio(const TArticolo& listino)
{
    // The warf:: prefix is needed: the member of the same name hides the free function, and the
    // call would otherwise be looked up among the members. The same holds in the methods below.
    if (testo_) warf::AgganciaOmaggio(ScritturaRighe(), listino, EditQuantita->text());
    return true;
}

void TFrameFattureTestoEdit::AggiungiOmaggio()
{
    if (testo_ && !TestoSolaLettura && !testo_->RigheTrattenute) warf::AggiungiOmaggio(ScritturaRighe());
}

bool TFrameFattureTestoEdit::AgganciaCatena()
{
    if (!testo_) return false;
    TCatenaRiga c;
    // CatenaInCorso and senzaCatena_ are lent by address, so what is written there outlasts this
    // call. Inizializza resets the first, CaricaTesto empties the second.
    c.CatenaInCorso = &CatenaInCorso;
    c.Carico = Acquisto;
    c.CodiceModificabile = !EditCodiceArticolo->readOnlySetting();
    c.Codice = EditCodiceArticolo->text();
    c.Estensione = EditEstCod->text();
    c.Quantita = EditQuantita->text();
    if (TSequenzaInvio* q = Sequenza()) {
        c.CodiceInIngresso = q->ValoreInIngresso(QStringLiteral("CODICEARTICOLO"));
        c.EstensioneInIngresso = q->ValoreInIngresso(QStringLiteral("ESTENSIONECODICE"));
    }
    c.UscitaQuantita = [this] { EditQuantitaExit(); };
    c.SenzaCatena = &senzaCatena_;
    return warf::AgganciaCatena(ScritturaRighe(), c);
}

bool TFrameFattureTestoEdit::AgganciaArticoloColl()
{
    if (!testo_) return false;
    if (EditCodiceArticolo->text().isEmpty()) return true;
    plat::MemTable& t = testo_->Righe().TableTesto;
    const plat::Field* codice = t.findField(QStringLiteral("CODICEARTICOLO"));
    const plat::Field* estensione = t.findField(QStringLiteral("ESTENSIONECODICE"));
    TArticoloCollegato a;
    a.ChiediQuantita = [this] { return ChiediQuantitaCollegato(this, true); };
    a.UscitaQuantita = [this] { EditQuantitaExit(); };
    // The linked row's own fill carries its notes.
    a.NoteCollegato = false;
    a.SubitoDopo = true;
    a.Compila = [this](const QString& c, const QString& e, const QString&) { return AgganciaArticolo(c, e); };
    // Code and extension come from the table's current row, not from the edits; a missing column
    // or a null goes on as an empty string.
    return warf::AgganciaArticoloColl(ScritturaRighe(), codice && !codice->isNull() ? codice->asString() : QString(),
                                      estensione && !estensione->isNull() ? estensione->asString() : QString(), 0, a);
}

} // namespace warf
