/*
 * Runs the assisted commands on the rows of a transport note: look-ups, price and discount tools,
 * gifts, chains, phrases, note tags and serials. The constructor wires the frame's buttons, while
 * Installa hands callbacks to the frame's row objects and table; the destructor takes those
 * callbacks back, so the frame must outlive this object. Commands write to the current row of
 * TableTesto or pass the shared row functions a TScritturaRighe made by Scrittura. The flag
 * scrivendo_, raised through InScrittura, keeps the check on leaving a row from running in the
 * middle of such writes.
 */
#include "documents/transport_notes/rows/ComandiRigheAssistite.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <cmath>
#include <memory>

#include "articles/data/TagNoteArticolo.h"
#include "articles/register/MagForm.h"
#include "documents/core/eccezioni/IntEccezDocForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/RicercheArticoloRiga.h"
#include "documents/core/rows/RicercheRiga.h"
#include "documents/core/rows/RiepilogoEccezioni.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/TestoLiberoRighe.h"
#include "documents/core/tags/TagRighe.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/transport_notes/rows/CartoniKelv.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Dynamic property set on the buttons wired by the constructor and read back by ComandoAssistito.
const char* const kAssistito = "comandoRigaAssistito";

void avviso(QWidget* w, const QString& m) { plat::messageDlg(m, plat::MsgType::Warning, plat::mbOK, 0, w); }

// Turns an apostrophe into an acute accent: D'12 is looked up as D´12. Used for the second-code
// search.
QString quoteSicuro(QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("´")); }

// Raised while a command writes rows: the check on leaving a row stays idle.
struct InScrittura {
    bool& b;
    // The earlier value is put back rather than false, because writes can nest: an outer command
    // turns false into true, a hook called during it saves true and restores true, and the outer
    // one then restores false. Resetting to false inside would reopen the leave check halfway
    // through the outer command.
    bool prima;
    explicit InScrittura(bool& x) : b(x), prima(x) { b = true; }
    ~InScrittura() { b = prima; }
};

// Tab and Enter in the second-code field.
class FiltroCodice2 : public QObject {
public:
    FiltroCodice2(QObject* parent, std::function<void()> invio) : QObject(parent), invio_(std::move(invio)) {}
    // Runs before the field itself sees the key. Returning false lets the key go on, so Tab still
    // moves the focus and Enter still reaches the field after the look-up.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Tab || k == Qt::Key_Return || k == Qt::Key_Enter) invio_();
        }
        return false;
    }

private:
    std::function<void()> invio_;
};

} // namespace

// Decides whether a serial already marked as gone out may be typed over. With stored value "S1"
// and the row in edit the answer is no; with an empty stored value, a row in edit showing "S2"
// stays editable, so a serial being typed for the first time is not locked after its first
// character. Outside insert and edit, a filled field is locked.
bool SerialeUscitoModificabile(const QString& testo, bool inInserimento, bool inModifica, const QString& valoreMemorizzato)
{
    if (testo.isEmpty()) return true;
    if (inInserimento) return true;
    if (inModifica) return valoreMemorizzato.isEmpty();
    return false;
}

TComandiRigheAssistite::TComandiRigheAssistite(TFrameDDTTestoEdit& frame) : QObject(nullptr), f_(frame)
{
    // Common wiring of a button: a null pointer is skipped, the button is marked as assisted, and
    // the step runs inside plat::guarded with the frame as its widget. Using this object as the
    // connection's context makes Qt drop the connection when the object is destroyed.
    auto collega = [this](QPushButton* b, std::function<void()> passo) {
        if (!b) return;
        b->setProperty(kAssistito, true);
        connect(b, &QPushButton::clicked, this, plat::guarded(std::move(passo), &f_));
    };
    collega(f_.ButtonCodiceArticolo, [this] { ButtonCodiceArticoloClick(); });
    // The supplier-code button opens the same article look-up as the article-code button.
    collega(f_.ButtonCodArtForn, [this] { ButtonCodiceArticoloClick(); });
    collega(f_.ButtonCodIVA, [this] { ButtonCodIVAClick(); });
    collega(f_.ButtonListino, [this] { ButtonListinoClick(); });
    collega(f_.ButtonAnaMag, [this] { ButtonAnaMagClick(); });
    collega(f_.ButtonFornAlt, [this] { ButtonFornAltClick(); });
    collega(f_.ButtonStoricoArt, [this] { ButtonStoricoArtClick(); });
    collega(f_.ButtonApplicaSconto, [this] { ButtonApplicaScontoClick(); });
    collega(f_.ButtonImporto, [this] { ButtonImportoClick(); });
    collega(f_.ButtonUDM2, [this] { ButtonUDM2Click(); });
    collega(f_.ButtonCodiceArticolo2, [this] { ButtonCodiceArticolo2Click(); });
    collega(f_.ButtonCodiceArticolo3, [this] { ButtonCodiceArticolo3Click(); });
    collega(f_.ButtonCodiceArticolo4, [this] { ButtonCodiceArticolo4Click(); });
    collega(f_.ButtonSerialeNote, [this] { ButtonSerialeNoteClick(); });
    collega(f_.ButtonCodice2Articolo, [this] { ButtonCodice2ArticoloClick(); });
    collega(f_.ButtonVykPhoto, [this] { ButtonVykPhotoClick(); });
    // The index is captured by value because the handler runs long after the loop. Handlers take a
    // number from 1, so PersButton[0] calls PersButtonClick(1).
    for (int i = 0; i < 6; ++i) collega(f_.PersButton[i], [this, i] { PersButtonClick(i + 1); });
    // The filter is a child of this object, so it is deleted with it and Qt stops sending it the
    // field's events.
    f_.EditCodice2Articolo->installEventFilter(
        new FiltroCodice2(this, [this] { plat::runGuarded([this] { Codice2Invio(); }, &f_); }));
    // "Cerca seriale" in the notes' own menu.
    f_.MemoNote->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(f_.MemoNote, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        std::unique_ptr<QMenu> m(f_.MemoNote->createStandardContextMenu());
        m->addSeparator();
        QAction* cerca = m->addAction(QStringLiteral("Cerca seriale"));
        // exec blocks until the menu closes and returns the chosen action, or null when it is
        // dismissed. The comparison must happen while the menu still owns the action.
        if (m->exec(f_.MemoNote->mapToGlobal(p)) == cerca) plat::runGuarded([this] { CercaSerialeClick(); }, &f_);
    });
}

// Qt drops the signal connections by itself, but the hooks set by Installa are plain callables
// holding this pointer and must be emptied by hand. The frame's row objects are read through its
// accessors, so the frame must still be alive here; a row object that does not exist is skipped.
TComandiRigheAssistite::~TComandiRigheAssistite()
{
    // The rows outlive this object inside the frame: they no longer call it.
    if (TRigheDocumento* r = f_.Righe()) r->TableTesto.beforeScroll = nullptr;
    if (TArticoloRiga* a = f_.ArticoloRiga()) {
        a->AgganciaCatena = nullptr;
        a->AgganciaArticoloColl = nullptr;
        a->TestoNoteArticolo = nullptr;
        a->QuantitaCollegata = nullptr;
    }
    if (TSequenzaInvio* q = f_.Sequenza()) q->CercaEccezioni = nullptr;
}

// A button without the property yields an invalid QVariant, which converts to false; a null
// pointer gives false too.
bool TComandiRigheAssistite::ComandoAssistito(const QObject* pulsante)
{
    return pulsante && pulsante->property(kAssistito).toBool();
}

// Without a documents module the answer is an empty string. Options compared with "1" then count
// as off, and a choice such as the one between "P" and "C" in ButtonListinoClick takes its
// fallback.
QString TComandiRigheAssistite::tabX(const QString& nome, bool perUtente) const
{
    return f_.ModuloDocumenti ? f_.ModuloDocumenti->ValoreTabX(nome, perUtente) : QString();
}

QString TComandiRigheAssistite::campo(const char* colonna) const { return CampoRigaCorrente(f_.TableTesto(), colonna); }

// Packs what the shared row functions need to work on this frame. It is built afresh for each
// call, so the row core and the module are the current ones. The callbacks capture this object and
// must not be kept beyond its life.
TScritturaRighe TComandiRigheAssistite::Scrittura()
{
    TScritturaRighe s;
    s.Righe = f_.Righe();
    s.Modulo = f_.ModuloDocumenti;
    s.Genitore = &f_;
    s.Codice = f_.EditCodiceArticolo;
    s.CalcolaImporto = [this] { f_.CalcolaImportoRiga(); };
    s.NuovaRiga = [this] { f_.NuovaRiga(); };
    s.InserimentoRiga = [this] { f_.InserimentoRiga(); };
    // The configured focus order gets the first say, starting from EditQuantita. When ImpostaFocus
    // returns false the focus goes to the price field, provided that field is visible.
    s.FocusDopoQuantita = [this] {
        if (!f_.ModuloDocumenti->ImpostaFocus(f_, QStringLiteral("EditQuantita"), false, f_.ListaOrigini,
                                               f_.ListaDestinazioni) &&
            f_.EditPrezzo->isVisible())
            f_.EditPrezzo->setFocus();
    };
    s.DecodificaRigaArticolo = [this](const QString& c, const QString& e) { return f_.DecodificaRigaArticolo(c, e); };
    s.TabX = [this](const QString& n) { return tabX(n); };
    return s;
}

// ---------------------------------------------------------------- hooks

void TComandiRigheAssistite::Installa()
{
    // To be called once the frame has its row objects: those missing at this moment are passed
    // over and get no hook later. The hooks let the row core call back here for chains, linked
    // articles, carried notes and price exceptions.
    TArticoloRiga* a = f_.ArticoloRiga();
    if (a) {
        a->AgganciaCatena = [this](const TArticolo& art) { return AgganciaCatena(art); };
        a->AgganciaArticoloColl = [this](const QString& c, const QString& e, double q) {
            return AgganciaArticoloColl(c, e, q);
        };
        a->QuantitaCollegata = [this](const TArticolo& art) { return QuantitaCollegata(art); };
        // The article's notes carried into the row: the additional-description
        // part only when the tags say so, the second-unit value filled.
        a->TestoNoteArticolo = [this](const TArticolo& art, double quantita) {
            QString udm2;
            // Stays 0, with an empty second unit, when the article is not found; a null
            // coefficient counts as 0 as well. The note text is still processed with those values.
            double coefficiente = 0;
            plat::Transaction& tr = *f_.Righe()->Transazione();
            tr.startIfNeeded();
            plat::Statement st(f_.Righe()->Database(), &tr);
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT UDM2, COEFFUDM2 FROM ANAMAG WHERE CODICE = :CODICE AND "
                                             "COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                              {{QStringLiteral("CODICE"), art.Codice}, {QStringLiteral("ESTENSIONE"), art.Estensione}});
            st.execQuery();
            if (!st.eof()) {
                udm2 = st.field(0).asString().trimmed();
                coefficiente = st.field(1).isNull() ? 0 : st.field(1).asFloat();
            }
            st.close();
            return tagarticolo::ElaboraNoteRiporto(art.Note, tabX(QStringLiteral("AbilitaTagRiportoNoteArt")) == QLatin1String("1"),
                                                   udm2, coefficiente, quantita);
        };
    }
    if (TSequenzaInvio* q = f_.Sequenza()) q->CercaEccezioni = [this] { CercaEccArtCorrente(); };
    plat::MemTable& t = f_.TableTesto();
    // Called when the table is about to leave a row. It stays idle during a command's own writes
    // and while the controls are disabled, since those moves are not the user leaving a row.
    t.beforeScroll = [this](plat::Dataset& d) {
        if (scrivendo_ || d.controlsDisabled()) return;
        plat::runGuarded([this] { PrimaDiLasciareRiga(); }, &f_);
    };
    guardiaSerialiUsciti();
}

// Keeps the two outgoing serial columns read-only or writable as the row and the table state
// change. One step remembers the stored values, the other applies SerialeUscitoModificabile to the
// fields using them.
void TComandiRigheAssistite::guardiaSerialiUsciti()
{
    plat::MemTable& t = f_.TableTesto();
    auto ricorda = [this, &t] {
        // While the row is being edited the remembered value must stay the one from before the
        // edit. Refreshing it then would compare the typed text with itself and lock the field
        // during its first entry.
        if (t.isEditing()) return;
        serialeMemorizzato_ = campo("SERIALEUSCITO");
        serialeCartoneMemorizzato_ = campo("SERIALECARTONEUSCITO");
    };
    auto applica = [this, &t] {
        const bool ins = t.state() == plat::Dataset::Insert, mod = t.state() == plat::Dataset::Edit;
        // Pairs each column with the member holding its stored value. A column absent from the
        // table is skipped, because findField gives null for it.
        for (auto [colonna, memorizzato] : {std::pair{"SERIALEUSCITO", &serialeMemorizzato_},
                                            std::pair{"SERIALECARTONEUSCITO", &serialeCartoneMemorizzato_}})
            if (plat::Field* c = t.findField(QString::fromLatin1(colonna))) {
                const QString testo = c->isNull() ? QString() : c->asString();
                c->readOnly = !SerialeUscitoModificabile(testo, ins, mod, *memorizzato);
            }
    };
    // Qt calls slots in the order of connection, so on a scroll the values of the new row are
    // remembered before the rule is applied to its fields. Connecting the apply step first would
    // judge the new row by the serials of the previous one.
    connect(&t, &plat::Dataset::afterScroll, this, ricorda);
    connect(&t, &plat::Dataset::dataReset, this, ricorda);
    connect(&t, &plat::Dataset::rowChanged, this, ricorda);
    connect(&t, &plat::Dataset::stateChanged, this, applica);
    connect(&t, &plat::Dataset::afterScroll, this, applica);
}

// Completes the row before the table moves away: amount, then VAT code, then post. It does nothing
// unless the table's tag property is 1 and the rows were changed, nor on an empty table, on
// read-only text, or during loading and row deletion.
void TComandiRigheAssistite::PrimaDiLasciareRiga()
{
    plat::MemTable& t = f_.TableTesto();
    if (t.property(kTagPulsanteRiga).toInt() != 1 || !f_.Stato || !f_.Stato->RigheModificate || t.isEmpty() ||
        f_.TestoSolaLettura || f_.Stato->CaricamentoRighe || f_.Stato->EliminazioneRigaInCorso)
        return;
    // The steps below can themselves write and post the row; the flag keeps the scroll hook from
    // starting this check again inside itself.
    const InScrittura s(scrivendo_);
    f_.CalcolaImportoRiga();
    double prezzo = 0;
    plat::strToFloat(campo("PREZZOUNITARIO"), prezzo);
    // A VAT code is sought only for a priced row: price 12.5 with an empty code calls
    // VerificaAssegnaCodIva, price 0 leaves the code empty.
    if (campo("CODIVA").isEmpty() && prezzo > 0) f_.VerificaAssegnaCodIva();
    if (t.isEditing()) t.post();
    // Read again after the post because the call above may have filled it.
    const QString iva = campo("CODIVA");
    // Remembers the first VAT code met, with 0 meaning none yet. If a row with "22" is left first,
    // the value becomes 22 and a later row with "10" does not change it. A code that is not a
    // number converts to 0 and leaves it unset.
    if (f_.PrimoCodIvaRighe == 0 && !iva.isEmpty()) f_.PrimoCodIvaRighe = iva.toInt();
}

// ---------------------------------------------------------------- gifts, chains, start-up

void TComandiRigheAssistite::AgganciaOmaggio(const TArticolo& listino)
{
    // Band gifts belong to outgoing notes.
    if (f_.ModoCarico) return;
    const InScrittura s(scrivendo_);
    // The warf:: prefix is needed here and in the methods below: this class has a member of the
    // same name, which would hide the shared function.
    warf::AgganciaOmaggio(Scrittura(), listino, f_.EditQuantita->text());
}

void TComandiRigheAssistite::AggiungiOmaggio()
{
    if (f_.TestoSolaLettura) return;
    const InScrittura s(scrivendo_);
    warf::AggiungiOmaggio(Scrittura());
}

// The article passed by the hook is not used. The chain is read from the code, extension and
// quantity fields together with the input sequence, so those fields must already hold the row's
// values.
bool TComandiRigheAssistite::AgganciaCatena(const TArticolo&)
{
    TCatenaRiga c = CatenaDaCampi(*f_.EditCodiceArticolo, *f_.EditEstensione, *f_.EditQuantita, f_.Sequenza());
    // Points at the frame's own flag, so the frame and the shared function see the same chain
    // state even though this structure lives only for the call.
    c.CatenaInCorso = &f_.CatenaInCorso;
    c.Carico = f_.ModoCarico;
    c.UscitaQuantita = [this] { f_.EditQuantitaExit(); };
    const InScrittura s(scrivendo_);
    return warf::AgganciaCatena(Scrittura(), c);
}

// The callback lets the shared function switch article editing on the frame on and off; on
// read-only text nothing is added.
void TComandiRigheAssistite::VerificaAggiuntaAvviamento()
{
    if (f_.TestoSolaLettura) return;
    const InScrittura s(scrivendo_);
    warf::VerificaAggiuntaAvviamento(Scrittura(), [this](bool on) { f_.AbilitaEditazioneArticolo(on); });
}

// ---------------------------------------------------------------- phrases and free text

void TComandiRigheAssistite::RiportaFrase(const QString& codice, bool inCoda)
{
    // The phrase code goes out together with the note's header table and id, so the shared
    // function can tell which note the phrase is for.
    const InScrittura s(scrivendo_);
    warf::RiportaFrase(Scrittura(), codice, inCoda, f_.TabellaTestataDDT, f_.IdDDTCorrente);
}

void TComandiRigheAssistite::RiportaTesto(const QString& testo, bool sotto, bool aCapo)
{
    const InScrittura s(scrivendo_);
    warf::RiportaTesto(Scrittura(), testo, sotto, aCapo);
}

// Takes a button number from 1. With three configured phrases, button 3 uses CodiciFrasi[2] and
// buttons 4 to 6 do nothing.
void TComandiRigheAssistite::PersButtonClick(int n)
{
    if (f_.TestoSolaLettura || n < 1 || n > f_.CodiciFrasi.size()) return;
    plat::MemTable& t = f_.TableTesto();
    // A pending edit is posted first, so that the position test in InCodaAlleRighe looks at a
    // settled table.
    if (t.isEditing()) t.post();
    RiportaFrase(f_.CodiciFrasi[n - 1], InCodaAlleRighe(t));
}

void TComandiRigheAssistite::TestoLiberoClick()
{
    if (f_.TestoSolaLettura) {
        avviso(&f_, QStringLiteral("Testo in sola lettura"));
        return;
    }
    const InScrittura s(scrivendo_);
    TestoLiberoRighe(Scrittura());
}

// Asks for a number and a date, then writes them as the description of a new row. Cancelling the
// dialog returns before the table is touched, so no empty row is left behind.
void TComandiRigheAssistite::RiferimentoFatturaClick()
{
    if (f_.TestoSolaLettura) return;
    TCambioDataNumDocForm d(&f_);
    d.setWindowTitle(QStringLiteral("Inserisci riferimento fattura"));
    if (d.showModal() != plat::mrOk) return;
    const InScrittura s(scrivendo_);
    plat::MemTable& t = f_.TableTesto();
    if (t.isEditing()) t.post();
    // An empty table, or a position past the last row, gets the new row through NuovaRiga;
    // otherwise the row goes in through InserimentoRiga.
    if (t.isEmpty() || t.eof())
        f_.NuovaRiga();
    else
        f_.InserimentoRiga();
    // Covers the case in which the row call returned without leaving the table in edit, as a field
    // can be set only while editing.
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE"))
        .setValue(TestoRiferimentoFattura(d.EditNumeroDoc->text().trimmed(), d.EditDataDoc->text().trimmed()));
    t.post();
}

// Adds three entries to a menu owned by the caller. The actions are children of that menu and the
// members only point to them, so they are valid as long as the menu lives.
void TComandiRigheAssistite::AggiungiAlMenu(QMenu& menu, QAction* prima)
{
    auto voce = [&](const QString& testo) {
        auto* a = new QAction(testo, &menu);
        // Inserting in front of the same action keeps the entries in the order written here; with
        // a null action Qt appends them.
        menu.insertAction(prima, a);
        return a;
    };
    testoLibero_ = voce(QStringLiteral("Testo libero"));
    riferimento_ = voce(QStringLiteral("Inserisci riferimento fattura"));
    omaggio_ = voce(QStringLiteral("Aggiungi omaggio abbinato ad articolo corrente"));
    // Captures only this object, because it runs again each time the menu opens, long after this
    // method has returned. The note's kind and type and the options are thus judged at that
    // moment.
    auto aggiorna = [this] {
        // The invoice reference belongs to incoming notes of a customer's type.
        riferimento_->setVisible(f_.ModoCarico && f_.TipoCliForDoc == QLatin1String("C"));
        omaggio_->setEnabled(OmaggioDisponibile([this](const QString& n) { return tabX(n); }));
    };
    aggiorna();
    connect(&menu, &QMenu::aboutToShow, this, aggiorna);
    connect(testoLibero_, &QAction::triggered, this, plat::guarded([this] { TestoLiberoClick(); }, &f_));
    connect(riferimento_, &QAction::triggered, this, plat::guarded([this] { RiferimentoFatturaClick(); }, &f_));
    connect(omaggio_, &QAction::triggered, this, plat::guarded([this] { AggiungiOmaggio(); }, &f_));
}

// ---------------------------------------------------------------- linked article, location

bool TComandiRigheAssistite::AgganciaArticoloColl(const QString& codice, const QString& estensione, double quantita)
{
    // Gives the shared function the frame's ways to ask for a quantity, to leave the quantity
    // field and to fill a row. The callbacks are used within this call, while the flag below is
    // raised.
    TArticoloCollegato a;
    a.ChiediQuantita = [this] { return ChiediQuantitaCollegato(&f_); };
    a.UscitaQuantita = [this] { f_.EditQuantitaExit(); };
    a.Compila = [this](const QString& c, const QString& e, const QString& note) {
        return f_.CompilaRigaDaArticolo(c, e, note);
    };
    a.SoloDescrAgg = tabX(QStringLiteral("AbilitaTagRiportoNoteArt")) == QLatin1String("1");
    const InScrittura s(scrivendo_);
    return warf::AgganciaArticoloColl(Scrittura(), codice, estensione, quantita, a);
}

// Returns 0 when there is no linked article, without asking the user anything.
double TComandiRigheAssistite::QuantitaCollegata(const TArticolo& articolo)
{
    // Asked only when the article names a linked article that exists.
    plat::Transaction& tr = *f_.Righe()->Transazione();
    tr.startIfNeeded();
    plat::Statement st(f_.Righe()->Database(), &tr);
    // The article is joined to itself through its linked code and extension. COALESCE makes a null
    // extension equal to an empty one: article A linked to B with no extension finds B whether B's
    // extension is null or ''.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT FIRST 1 B.ID FROM ANAMAG A JOIN ANAMAG B ON B.CODICE = A.CODICEARTCOLL AND "
                                     "COALESCE(B.ESTENSIONE, '') = COALESCE(A.ESTCODICEARTCOLL, '') WHERE A.CODICE = "
                                     ":CODICE AND COALESCE(A.ESTENSIONE, '') = :ESTENSIONE"),
                      {{QStringLiteral("CODICE"), articolo.Codice}, {QStringLiteral("ESTENSIONE"), articolo.Estensione}});
    st.execQuery();
    // Noted before closing the statement, so the query is finished by the time the dialog waits
    // for the user.
    const bool collegato = !st.eof();
    st.close();
    return collegato ? ChiediQuantitaCollegato(&f_) : 0.0;
}

void TComandiRigheAssistite::CercaEccArtCorrente()
{
    // The supplier's price exceptions, on an incoming note of a supplier.
    if (f_.EccezioniDisabilitate || !f_.ModoCarico || f_.TipoCliForDoc != QLatin1String("F") ||
        tabX(QStringLiteral("AbilitaSegnEcc")) != QLatin1String("1"))
        return;
    const QString codice = campo("CODICEARTICOLO"), estensione = campo("ESTENSIONECODICE");
    if (codice.isEmpty()) return;
    // A true result sets the frame's flag, and the first test above then stops further searches
    // for as long as it stays set.
    if (EccezioniArticoloRiga(&f_, *f_.ModuloDocumenti, f_.CodiceFornitoreDoc, f_.EditDataDoc->text(), QStringLiteral("F"),
                              codice, estensione))
        f_.EccezioniDisabilitate = true;
}

void TComandiRigheAssistite::ButtonUbicazioniClick()
{
    if (!f_.ModuloDocumenti) return;
    ScegliUbicazioneRiga(f_.TableTesto(), *f_.ModuloDocumenti,
                         f_.ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT"), f_.IdDDTCorrente, &f_);
}

// ---------------------------------------------------------------- look-ups

bool TComandiRigheAssistite::senzaRighe(const QString& messaggio) { return SenzaRighe(f_.TableTesto(), &f_, messaggio); }

// Tells whether the row's article may not be changed, judging by the code field's own read-only
// setting; the frame is passed as the parent window.
bool TComandiRigheAssistite::articoloBloccato()
{
    return ArticoloBloccato(f_.EditCodiceArticolo->readOnlySetting(), &f_);
}

// Opens the article search on the current row's code and extension. It returns true only when an
// article was picked; on a refusal or a cancel the caller's map is left as it was.
bool TComandiRigheAssistite::scegliArticolo(const QString& modo, std::map<QString, QVariant>& valori, const QString& persona,
                                           const QString& tipoPersona, bool preimpostata)
{
    TRichiestaApertura r;
    r.SlotContesto = f_.SlotContesto;
    // The request holds the address of this local pointer, so it is valid only until the method
    // returns; the search must be over by then.
    TDataModuleBase* modulo = f_.ModuloDocumenti->ModuloMagazzino;
    r.SlotModulo = &modulo;
    r.Padre = &f_;
    r.Modo = modo;
    r.Codice = campo("CODICEARTICOLO");
    r.Estensione = campo("ESTENSIONECODICE");
    r.Persona = persona;
    r.TipoPersona = tipoPersona;
    r.RicercaPreimpostata = preimpostata;
    if (!ApriFinestra(Finestre::RicercaArticolo, r) || !r.Scelto) return false;
    valori = r.Valori;
    return true;
}

// Links an article to the current row, which must exist. Callers raise the writing flag first, and
// the lock on the article code is checked by them, not here.
void TComandiRigheAssistite::collegaArticoloScelto(const QString& codice, const QString& estensione)
{
    plat::MemTable& t = f_.TableTesto();
    if (!t.isEditing()) t.edit();
    {
        // The code field's signals are held back while focus and values change, so its own
        // handlers do not decode a half-written row. The decoding is then run once, explicitly,
        // with both values in place.
        const QSignalBlocker distacco(f_.EditCodiceArticolo);
        f_.EditCodiceArticolo->setFocus();
        // An empty extension is stored as null: "" becomes null, "A1" stays "A1".
        t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(estensione.isEmpty() ? QVariant() : QVariant(estensione));
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        f_.DecodificaRigaArticolo(codice, estensione);
    }
}

// The checks come before the search, so that no window opens when the row could not take the
// result.
void TComandiRigheAssistite::ButtonCodiceArticoloClick()
{
    if (f_.TestoSolaLettura || senzaRighe(QStringLiteral("Inserire prima una riga")) || articoloBloccato()) return;
    std::map<QString, QVariant> v;
    if (!scegliArticolo(QStringLiteral("SettaPerRicerca"), v, QString(), QString(), true)) return;
    const QString codice = v[QStringLiteral("CODICE")].toString(), estensione = v[QStringLiteral("ESTENSIONE")].toString();
    // On the Kelv model an article of type "B" is a carton and takes its own path; it is not
    // linked as an ordinary article.
    if (f_.ModuloDocumenti->ModelloPers().Kelv() && v[QStringLiteral("TIPOARTICOLO")].toString() == QLatin1String("B")) {
        AgganciaArtCartone(codice, 0);
        return;
    }
    const InScrittura s(scrivendo_);
    collegaArticoloScelto(codice, estensione);
    CercaEccArtCorrente();
}

// The price is passed on as given; the two look-ups that come here pass 0. The warehouse module
// supplies the standard value for the serials' completion and must therefore be present.
void TComandiRigheAssistite::AgganciaArtCartone(const QString& codiceCartone, double prezzo)
{
    const InScrittura s(scrivendo_);
    warf::AgganciaArtCartone(Scrittura(), codiceCartone, prezzo,
                             f_.ModuloDocumenti->ModuloMagazzino->ValoreStdCompSeriali());
}

void TComandiRigheAssistite::ButtonCodIVAClick()
{
    if (f_.TestoSolaLettura || senzaRighe(QStringLiteral("Inserire prima una riga"))) return;
    // The context slot may be unset, in which case a null context is passed instead of reading
    // through it.
    ScegliCodIvaRiga(f_.TableTesto(), *f_.ModuloDocumenti, f_.EditCodIva, f_.SlotContesto ? *f_.SlotContesto : nullptr,
                     true);
}

// Takes an article from the price list into the current row. An article already in the register is
// linked directly, with its data from the register or from the list by option; an unknown one is
// first loaded into the register if the user agrees.
void TComandiRigheAssistite::ButtonListinoClick()
{
    if (f_.TestoSolaLettura || senzaRighe(QStringLiteral("Inserire prima una riga"))) return;
    const QString tipoArticolo = tabX(QStringLiteral("TipoArtDefListAna")) == QLatin1String("P") ? QStringLiteral("P")
                                                                                                  : QStringLiteral("C");
    TRichiestaApertura r;
    r.SlotContesto = f_.SlotContesto;
    TDataModuleBase* modulo = f_.ModuloDocumenti->ModuloMagazzino;
    r.SlotModulo = &modulo;
    r.Padre = &f_;
    r.Modo = QStringLiteral("SettaPerRicerca");
    // When the code field is empty the search starts from the last code typed.
    r.Codice = f_.EditCodiceArticolo->text().isEmpty() ? f_.UltimoCodiceDigitato : f_.EditCodiceArticolo->text();
    // A non-empty "Ritorno" value means the window did not end with a list entry to import, so it
    // counts as no choice.
    const bool scelto = ApriFinestra(Finestre::Listino, r) && r.Scelto &&
                        r.Valori[QStringLiteral("Ritorno")].toString().isEmpty();
    const InScrittura s(scrivendo_);
    if (scelto) {
        const qint64 id = r.Valori[QStringLiteral("ID")].toLongLong();
        // The price list lives in its own archive, read committed.
        TTabXForm* ctx = *f_.SlotContesto;
        if (!ctx->IBDatabase2.connected()) return;
        TransazioneLettura lettura(&ctx->IBDatabase2);
        plat::Transaction& trListino = *lettura.get();
        plat::Statement sl(&ctx->IBDatabase2, &trListino);
        ImpostaIstruzione(sl,
                          QStringLiteral("SELECT CODICE, ESTENSIONE, DESCRIZIONE, UDM, CODIVA, PREZZOVEN, PRLISTINO, "
                                         "SCONTO1, SCONTO2, SCONTO3, PRACQNETTO FROM LISTINO WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id}});
        sl.execQuery();
        if (sl.eof()) return;
        // The values are copied out and the read transaction is committed before the row is
        // written, so no question to the user below waits with the list's archive still being
        // read.
        std::map<QString, QVariant> l;
        for (const char* c : {"CODICE", "ESTENSIONE", "DESCRIZIONE", "UDM", "CODIVA", "PREZZOVEN", "PRLISTINO", "SCONTO1",
                              "SCONTO2", "SCONTO3", "PRACQNETTO"})
            l[QString::fromLatin1(c)] = sl.fieldByName(QString::fromLatin1(c)).v;
        sl.close();
        trListino.commit();
        const QString codice = l[QStringLiteral("CODICE")].toString().trimmed();
        QString estensione = l[QStringLiteral("ESTENSIONE")].toString().trimmed();
        const bool trovato = ArticoloInAnagrafica(*f_.Righe(), codice, estensione);
        plat::MemTable& t = f_.TableTesto();
        if (trovato) {
            if (articoloBloccato()) return;
            if (!t.isEditing()) t.edit();
            const QSignalBlocker distacco(f_.EditCodiceArticolo);
            f_.EditCodiceArticolo->setFocus();
            t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(estensione.isEmpty() ? QVariant() : QVariant(estensione));
            t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
            // Unless "PrioritaListino" is "1", the row is decoded from the article register and
            // the values read from the list go no further.
            if (tabX(QStringLiteral("PrioritaListino")) != QLatin1String("1")) {
                f_.DecodificaRigaArticolo(codice, estensione);
            } else {
                auto n = [&l](const char* c) { return l[QString::fromLatin1(c)].isNull() ? 0.0 : l[QString::fromLatin1(c)].toDouble(); };
                for (const char* c : {"DESCRIZIONE", "UDM", "CODIVA"})
                    t.fieldByName(QString::fromLatin1(c)).setValue(l[QString::fromLatin1(c)]);
                if (tabX(QStringLiteral("Qta1Auto")) == QLatin1String("1"))
                    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
                // Customer notes take the selling price. Others prefer the list price with its
                // three discounts, then the net purchase price: PRLISTINO 10 with SCONTO1 20 gives
                // price 10 and discount 20, while PRLISTINO 0 with PRACQNETTO 8 gives price 8 and
                // leaves the discounts alone. If both are 0 the price is not touched.
                if (f_.TipoCliForDoc == QLatin1String("C")) {
                    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(n("PREZZOVEN"));
                } else if (n("PRLISTINO") != 0) {
                    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(n("PRLISTINO"));
                    t.fieldByName(QStringLiteral("SCONTO")).setValue(n("SCONTO1"));
                    t.fieldByName(QStringLiteral("SCONTO2")).setValue(n("SCONTO2"));
                    t.fieldByName(QStringLiteral("SCONTO3")).setValue(n("SCONTO3"));
                } else if (n("PRACQNETTO") != 0) {
                    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(n("PRACQNETTO"));
                }
                // Needed on this path because the price was written straight into the fields,
                // without DecodificaRigaArticolo.
                f_.CalcolaImportoRiga();
            }
        } else if (plat::messageDlg(QStringLiteral("Attenzione: articolo non presente in anagrafica. Caricarlo in magazzino?"),
                                    plat::MsgType::Confirmation, plat::mbYesNo, 0, &f_) == plat::mrYes) {
            qint64 nuovoId = 0;
            QString messaggio;
            // If the load fails its message is shown and the method ends with the row unchanged.
            if (!f_.ModuloDocumenti->ModuloMagazzino->RiversaArtListinoInAnaMag(id, codice, tipoArticolo, estensione,
                                                                                nuovoId, messaggio)) {
                plat::messageDlg(messaggio, plat::MsgType::Error, plat::mbOK, 0, &f_);
                return;
            }
            if (articoloBloccato()) return;
            if (!t.isEditing()) t.edit();
            const QSignalBlocker distacco(f_.EditCodiceArticolo);
            t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(estensione.isEmpty() ? QVariant() : QVariant(estensione));
            t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
            f_.DecodificaRigaArticolo(codice, estensione);
        }
    }
    // Also reached when the search was cancelled or the load declined: the supplier's code shown
    // in the field is cleared and decoded again for whatever article the row now has.
    f_.EditCodArtForn->clear();
    f_.DecodificaCodArtForn();
}

// Works as a consultation of the register from which an article can be brought back, so it needs
// no existing row.
void TComandiRigheAssistite::ButtonAnaMagClick()
{
    if (f_.TestoSolaLettura) return;
    std::map<QString, QVariant> v;
    if (!scegliArticolo(QStringLiteral("ConsultazioneConRitorna"), v)) return;
    // Checked after the window rather than before, so the register can be consulted from a row
    // whose article is locked.
    if (articoloBloccato()) return;
    const QString codice = v[QStringLiteral("CODICE")].toString(), estensione = v[QStringLiteral("ESTENSIONE")].toString();
    if (f_.ModuloDocumenti->ModelloPers().Kelv() && v[QStringLiteral("TIPOARTICOLO")].toString() == QLatin1String("B")) {
        AgganciaArtCartone(codice, 0);
        return;
    }
    const InScrittura s(scrivendo_);
    // On an empty note the first row is created here, since collegaArticoloScelto needs a row to
    // write to.
    if (f_.TableTesto().isEmpty() && !f_.TableTesto().isEditing()) f_.NuovaRiga();
    collegaArticoloScelto(codice, estensione);
}

// Shows the alternative suppliers of the row's article, also on read-only text. A price comes back
// to the row only on a supplier's note whose text can be changed.
void TComandiRigheAssistite::ButtonFornAltClick()
{
    const QString codice = campo("CODICEARTICOLO");
    if (codice.isEmpty()) {
        avviso(&f_, QStringLiteral("Nessun articolo agganciato in questa riga"));
        return;
    }
    TDataModuleBase* magazzino = f_.ModuloDocumenti->ModuloMagazzino;
    std::unique_ptr<TMagForm> w(TMagForm::CreateConModulo(&magazzino, &f_));
    const bool fornitore = f_.TipoCliForDoc == QLatin1String("F");
    // On a customer's note an empty supplier code is passed, as there is no supplier to start
    // from.
    if (!w->ConsultazioneFornAlt(codice, campo("ESTENSIONECODICE"), fornitore ? f_.CodiceFornitoreDoc : QString())) return;
    if (w->showModal() != plat::mrOk || !fornitore || f_.TestoSolaLettura || w->MemTabFornAlt.isEmpty()) return;
    // A reference into the window's own table, so the window must stay alive until the price has
    // been copied to the row.
    const plat::Field& prezzo = w->MemTabFornAlt.fieldByName(QStringLiteral("ULTIMO_PR_ACQ"));
    plat::MemTable& t = f_.TableTesto();
    if (!t.isEditing()) t.edit();
    // A null last price clears the unit price; it is not written as 0.
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo.isNull() ? QVariant() : QVariant(prezzo.asFloat()));
    f_.EditPrezzo->setFocus();
}

void TComandiRigheAssistite::ButtonStoricoArtClick()
{
    const QString codice = campo("CODICEARTICOLO");
    if (codice.isEmpty()) {
        avviso(&f_, QStringLiteral("Nessun articolo agganciato in questa riga"));
        return;
    }
    const bool fornitore = f_.TipoCliForDoc == QLatin1String("F");
    double prezzo = 0;
    bool trovato = false;
    // The history can be opened on read-only text too; the tests after the call only stop the
    // price from being written.
    if (!SceltaPrezzoStorico(&f_, *f_.ModuloDocumenti, codice, campo("ESTENSIONECODICE"),
                             fornitore ? f_.CodiceFornitoreDoc : f_.CodiceClienteDoc, fornitore, prezzo, trovato) ||
        !trovato || f_.TestoSolaLettura)
        return;
    plat::MemTable& t = f_.TableTesto();
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
    // The chosen price replaces the old one together with its discounts: a row at 10 less 20% that
    // takes 8.40 ends with price 8.40 and three zero discounts, and the amount is worked out
    // afterwards.
    for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"}) t.fieldByName(QString::fromLatin1(c)).setValue(0.0);
    f_.CalcolaImportoRiga();
}

// ---------------------------------------------------------------- discount tools, second unit

void TComandiRigheAssistite::ButtonApplicaScontoClick()
{
    if (f_.TestoSolaLettura) return;
    const InScrittura s(scrivendo_);
    // The shared function gets the frame's amount calculation as a callback, so discounted rows
    // follow the same rule as typed ones.
    ChiediScontoARighe(*f_.Righe(), &f_, [this] { f_.CalcolaImportoRiga(); });
}

void TComandiRigheAssistite::ButtonImportoClick()
{
    if (f_.TestoSolaLettura) return;
    // Works from the row's amount back to a discount; the focus then returns to the amount field.
    ScontoDaImportoRiga(f_.TableTesto(), &f_, [this] { f_.CalcolaImportoRiga(); }, true, false);
    f_.EditImporto->setFocus();
}

void TComandiRigheAssistite::ButtonUDM2Click()
{
    if (f_.TestoSolaLettura || senzaRighe(QStringLiteral("Inserire prima una riga"))) return;
    ChiediUdm2OperativaRiga(f_.TableTesto(), *f_.ModuloDocumenti, &f_, f_.MemoNote);
}

// ---------------------------------------------------------------- production tags

void TComandiRigheAssistite::aggiungiTagNote(const QString& tag) { AggiungiTagNoteRiga(f_.TableTesto(), f_.MemoNote, tag); }

// Adds a tag for a chosen article to the row's notes. The flag separates the two buttons that
// share this code: button 2 passes false and button 3 passes true.
void TComandiRigheAssistite::tagArticolo(bool finito)
{
    if (f_.TestoSolaLettura || senzaRighe(QStringLiteral("Inserire prima una riga"))) return;
    plat::MemTable& t = f_.TableTesto();
    // The row is posted before the search window opens, so earlier typing is already settled when
    // the tag is added.
    if (t.isEditing()) t.post();
    std::map<QString, QVariant> v;
    if (!scegliArticolo(QStringLiteral("SettaPerRicerca"), v)) return;
    aggiungiTagNote(TagArticoloScelto(*f_.Righe()->Database(), *f_.Righe()->Transazione(), v, finito));
}

void TComandiRigheAssistite::ButtonCodiceArticolo2Click() { tagArticolo(false); }
void TComandiRigheAssistite::ButtonCodiceArticolo3Click() { tagArticolo(true); }

void TComandiRigheAssistite::ButtonCodiceArticolo4Click()
{
    if (f_.TestoSolaLettura || senzaRighe(QStringLiteral("Inserire prima una riga"))) return;
    plat::MemTable& t = f_.TableTesto();
    if (t.isEditing()) t.post();
    // The subject of the processings, by the rule of the note's line.
    plat::Statement st(f_.Righe()->Database(), f_.Righe()->Transazione());
    f_.Righe()->Transazione()->startIfNeeded();
    // The left joins keep the note's row even if its line or document type is missing, and
    // COALESCE then takes the kind as 'C'. The subject is the recipient on incoming notes and the
    // sender on outgoing ones. The table name cannot be a bound parameter, so it passes through
    // checkedIdentifier.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT B.SOGGETTOLAV, COALESCE(C.COLLEGATOACLIOFOR, 'C') AS CLIFOR_1, A.CODICECLIENTE, "
                                     "A.CODICEFORNITORE, COALESCE(D.COLLEGATOACLIOFOR, 'C') AS CLIFOR_2, ") +
                          (f_.ModoCarico ? QStringLiteral("A.CODICEDESTINATARIO") : QStringLiteral("A.CODICEEMITTENTE")) +
                          QStringLiteral(" AS SOGGETTO FROM ") + checkedIdentifier(f_.TabellaTestataDDT) +
                          QStringLiteral(" A LEFT JOIN LINEE B ON A.LINEA = B.NOME LEFT JOIN TIPIDOC C ON "
                                         "A.TIPODOCUMENTO = C.TIPODOCUMENTO LEFT JOIN TIPIDOC D ON C.TIPODOC_COLL = "
                                         "D.TIPODOCUMENTO WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), f_.IdDDTCorrente.toLongLong()}});
    st.execQuery();
    // Stays empty when the note's header is not found; the rule below then works on empty values.
    tagriga::TestataLavorazioni testata;
    if (!st.eof()) {
        auto testo = [&st](const char* c) {
            const plat::Value f = st.fieldByName(QString::fromLatin1(c));
            return f.isNull() ? QString() : f.asString();
        };
        // The values fill the structure by position, so their order must match its members.
        testata = {testo("SOGGETTOLAV"), testo("CLIFOR_1"), testo("CLIFOR_2"), testo("CODICECLIENTE"),
                   testo("CODICEFORNITORE"), testo("SOGGETTO")};
    }
    st.close();
    const tagriga::SoggettoLavorazioni soggetto = tagriga::SoggettoDelleLavorazioni(testata);
    std::map<QString, QVariant> v;
    if (!scegliArticolo(QStringLiteral("SettaPerRicercaServizio"), v, soggetto.Codice, soggetto.Tipo)) return;
    const QString codice = v[QStringLiteral("CODICE")].toString();
    const QVariant prezzo = v[QStringLiteral("PREZZOACQUISTONETTO")];
    // A missing or null price gives an empty detail, so the tag is not given a price of 0.
    const QString dettaglio = prezzo.isNull() || !prezzo.isValid() ? QString() : plat::floatToStr(prezzo.toDouble());
    aggiungiTagNote(tagriga::TestoTagRiga(tagriga::TagComandaLav, tagriga::ValoreConDettaglio(codice, dettaglio)));
}

// Searches a serial and writes it as a tag in the notes. With conValore it starts from the stored
// NOTE field and adds the serial's value; without it, it starts from the text now in the memo and
// inserts the tag there.
void TComandiRigheAssistite::seriale(bool conValore)
{
    if (senzaRighe(QStringLiteral("Nessuna riga presente")) || f_.TestoSolaLettura) return;
    const QString note = conValore ? campo("NOTE") : f_.MemoNote->toPlainText();
    const QString articolo = tagriga::ArticoloDelleNote(note);
    TRichiestaApertura r;
    r.SlotContesto = f_.SlotContesto;
    r.Padre = &f_;
    r.Codice = articolo;
    r.Magazzino = MagazzinoDellaNota();
    if (!ApriFinestra(Finestre::CercaSeriali, r) || !r.Scelto) return;
    const QString scelto = r.Valori[QStringLiteral("Articolo")].toString();
    // An article named in the notes limits the choice: if they name "A10" and the picked serial
    // belongs to "B20", the user is warned and nothing is written. When the notes name none, a
    // serial of any article is accepted.
    if (!articolo.isEmpty() && scelto != articolo) {
        avviso(&f_, QStringLiteral("È possibile selezionare solo seriali relativi all'articolo \"") + articolo +
                        QStringLiteral("\" presente nelle note della riga corrente"));
        return;
    }
    const QString serial = r.Valori[QStringLiteral("Seriale")].toString();
    if (conValore) {
        QString valore = r.Valori[QStringLiteral("ValoreDefinitivo")].toString().trimmed();
        // The final value comes first; the temporary one is used only when the final is empty or
        // blank.
        if (valore.isEmpty()) valore = r.Valori[QStringLiteral("ValoreTmp")].toString().trimmed();
        aggiungiTagNote(tagriga::TestoTagRiga(tagriga::TagComandaSer, tagriga::ValoreConDettaglio(serial, valore)));
    } else {
        plat::MemTable& t = f_.TableTesto();
        // The table goes into edit before the memo is changed, so that the inserted text belongs
        // to a row under editing.
        if (!t.isEditing()) t.edit();
        f_.MemoNote->setFocus();
        f_.MemoNote->moveCursor(QTextCursor::End);
        f_.MemoNote->insertPlainText(tagriga::TestoTagRiga(tagriga::TagComandaSer, serial));
    }
}

QString TComandiRigheAssistite::MagazzinoDellaNota()
{
    // The warehouse linked to the note's line, else the current one.
    plat::Transaction& tr = *f_.Righe()->Transazione();
    tr.startIfNeeded();
    plat::Statement st(f_.Righe()->Database(), &tr);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT B.MAGAZZINOCOLLEGATO FROM ") + checkedIdentifier(f_.TabellaTestataDDT) +
                          QStringLiteral(" A LEFT JOIN LINEE B ON A.LINEA = B.NOME WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), f_.IdDDTCorrente.toLongLong()}});
    st.execQuery();
    // A missing header, a note without a line and a line without a linked warehouse all end as an
    // empty string, which triggers the fallback below.
    QString magazzino = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
    st.close();
    if (magazzino.isEmpty() && f_.ModuloDocumenti->ModuloMagazzino)
        magazzino = f_.ModuloDocumenti->ModuloMagazzino->MagazzinoCorrente;
    return magazzino;
}

void TComandiRigheAssistite::ButtonSerialeNoteClick() { seriale(true); }
void TComandiRigheAssistite::CercaSerialeClick() { seriale(false); }

// ---------------------------------------------------------------- second code, photo

void TComandiRigheAssistite::Codice2Invio()
{
    // Links the article whose second code was typed, on Tab or Enter. An empty or read-only field
    // leaves the row alone, so merely passing through with Tab changes nothing.
    const QString testo = f_.EditCodice2Articolo->text();
    if (testo.isEmpty() || f_.EditCodice2Articolo->isReadOnly() || f_.TestoSolaLettura) return;
    plat::Transaction& tr = *f_.Righe()->Transazione();
    tr.startIfNeeded();
    plat::Statement st(f_.Righe()->Database(), &tr);
    ImpostaIstruzione(st, QStringLiteral("SELECT CODICE,ESTENSIONE FROM ANAMAG WHERE CODICE2=:CODICE2"),
                      {{QStringLiteral("CODICE2"), quoteSicuro(testo)}});
    st.execQuery();
    // No match ends quietly, leaving the typed text and the row as they are. If several articles
    // share the code, the first one returned is taken.
    if (st.eof()) return;
    const QString codice = st.field(0).asString(), estensione = st.field(1).isNull() ? QString() : st.field(1).asString();
    st.close();
    const InScrittura s(scrivendo_);
    plat::MemTable& t = f_.TableTesto();
    if (!t.isEditing()) t.edit();
    // Keeps the article-code field from reacting as the two values arrive; DecodificaRigaArticolo
    // is then called once with the complete pair.
    const QSignalBlocker distacco(f_.EditCodiceArticolo);
    t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(estensione.isEmpty() ? QVariant() : QVariant(estensione));
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
    f_.DecodificaRigaArticolo(codice, estensione);
}

// Follows ButtonCodiceArticoloClick without the carton branch: an article of type "B" chosen here
// is linked like any other.
void TComandiRigheAssistite::ButtonCodice2ArticoloClick()
{
    if (f_.TestoSolaLettura || senzaRighe(QStringLiteral("Inserire prima una riga")) || articoloBloccato()) return;
    std::map<QString, QVariant> v;
    if (!scegliArticolo(QStringLiteral("SettaPerRicerca"), v, QString(), QString(), true)) return;
    const InScrittura s(scrivendo_);
    collegaArticoloScelto(v[QStringLiteral("CODICE")].toString(), v[QStringLiteral("ESTENSIONE")].toString());
    CercaEccArtCorrente();
}

void TComandiRigheAssistite::ButtonVykPhotoClick()
{
    if (f_.TestoSolaLettura) return;
    // The context slot is read directly here, so it must be set before this button can be used.
    ScegliFotoRiga(f_.TableTesto(), *f_.SlotContesto, &f_);
}

} // namespace warf
