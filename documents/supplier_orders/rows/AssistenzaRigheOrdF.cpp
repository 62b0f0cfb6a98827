/*
 * Joins the supplier-order row frame to the shared row functions. CreaControlli() has to run
 * before Prepara(), because Prepara() connects the buttons and the pallet timer writes to the
 * label made there. Prepara() then installs callbacks in the frame's article and Enter steps and
 * starts two delays that refresh the article panel and the pallet count after an edit. The methods
 * that write rows first ask solaLettura() and then pass the bundle built by Scrittura() to free
 * functions, while the tag buttons gather their text from a search window and put it into the
 * current row's notes. The frame owns the edits and the rows; this object keeps only a reference
 * to it and a few flags.
 */
#include "documents/supplier_orders/rows/AssistenzaRigheOrdF.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "documents/core/abituali/ImballoArticolo.h"
#include "documents/core/controlli/ControlliRigheDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/RicercheArticoloRiga.h"
#include "documents/core/rows/RiepilogoEccezioni.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/tags/TagRighe.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/util/Testo.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(QWidget* w, const QString& m) { plat::messageDlg(m, plat::MsgType::Warning, plat::mbOK, 0, w); }

// A missing key and a null value both give an empty text, so callers need one isEmpty() test.
// Other values come back trimmed: " A1 " gives "A1".
QString valore(const std::map<QString, QVariant>& v, const char* nome)
{
    const auto i = v.find(QString::fromLatin1(nome));
    return i == v.end() || i->second.isNull() ? QString() : i->second.toString().trimmed();
}

// Only "1" switches an option on, blanks around it ignored. An empty text, "01" or "true" all
// count as off.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

} // namespace

bool ControlliTestoDocOrdF(plat::Database& db, TDataModuleLert& dm, const QString& id, bool chiedi)
{
    bool numero = false;
    const qint64 ordine = id.trimmed().toLongLong(&numero);
    // An id that does not read as a whole number, such as "" or "abc", skips the checks and counts
    // as passed.
    if (!numero) return true;
    TPoliticaControlliTesto p;
    p.TabellaRighe = QStringLiteral("RIGHEORDF");
    p.Fornitore = true;
    // In the supplier-order messages a line ends with a single CR.
    p.FineRiga = QStringLiteral("\r");
    const QString problemi = ProblemiTestoDocumento(db, dm, p, ordine);
    if (problemi.isEmpty()) return true;
    // With chiedi false the question is never shown, and problems found give false at once.
    return chiedi && ConfermaProblemiTesto(problemi, p.FineRiga);
}

TAssistenzaRigheOrdF::TAssistenzaRigheOrdF(TFrameOrdFTestoEdit& frame) : TAiutante(frame), f_(frame) {}

TAssistenzaRigheOrdF::~TAssistenzaRigheOrdF()
{
    // The article steps outlive this object inside the frame.
    if (TArticoloRiga* a = f_.ArticoloRiga()) {
        a->AgganciaCatena = nullptr;
        a->AgganciaArticoloColl = nullptr;
    }
    if (TSequenzaInvio* q = f_.Sequenza()) q->CercaEccezioni = nullptr;
}

// The grid has no parent when it is returned, so the caller takes it over by placing it.
QGridLayout* TAssistenzaRigheOrdF::CreaControlli()
{
    auto* g = new QGridLayout;
    g->setSpacing(2);
    ButtonCodiceArticolo2 = PulsanteRiga(&f_, "ButtonCodiceArticolo2", QStringLiteral("...ART"));
    ButtonCodiceArticolo3 = PulsanteRiga(&f_, "ButtonCodiceArticolo3", QStringLiteral("...FIN"));
    ButtonCodiceArticolo4 = PulsanteRiga(&f_, "ButtonCodiceArticolo4", QStringLiteral("...LAV"));
    ButtonSerialeNote = PulsanteRiga(&f_, "ButtonSerialeNote", QStringLiteral("...SER"));
    ButtonUDM2 = PulsanteRiga(&f_, "ButtonUDM2", QStringLiteral("UDM 2"));
    ButtonApplicaSconto = PulsanteRiga(&f_, "ButtonApplicaSconto", QStringLiteral("Applica sconto"));
    LabelNumeroPallet = EtichettaRiga(&f_, "LabelNumeroPallet");
    g->addWidget(ButtonCodiceArticolo2, 0, 0);
    g->addWidget(ButtonCodiceArticolo3, 0, 1);
    g->addWidget(ButtonCodiceArticolo4, 0, 2);
    g->addWidget(ButtonSerialeNote, 0, 3);
    g->addWidget(ButtonUDM2, 1, 0);
    g->addWidget(ButtonApplicaSconto, 1, 1, 1, 2);
    g->addWidget(LabelNumeroPallet, 1, 3);
    return g;
}

void TAssistenzaRigheOrdF::Prepara()
{
    // Read once per preparation and kept in the member; the edits' handlers and the pallet timer
    // test this copy, so a changed setting has no effect on them before the next Prepara().
    TagBrivonAbilitato = acceso(tabX(QStringLiteral("AbilitaTagBrivon")));
    if (TArticoloRiga* a = f_.ArticoloRiga()) {
        a->AgganciaCatena = [this](const TArticolo&) { return AgganciaCatena(); };
        a->AgganciaArticoloColl = [this](const QString& c, const QString& e, double) { return AgganciaArticoloColl(c, e); };
        a->FocusQuantita = [this] {
            // A hidden or disabled quantity field is left alone, and the focus stays where it is.
            if (f_.EditQuantita->isVisible() && f_.EditQuantita->isEnabled()) f_.EditQuantita->setFocus();
        };
    }
    if (TSequenzaInvio* q = f_.Sequenza()) {
        q->CercaEccezioni = [this] { CercaEccArtCorrente(); };
        // Leaving a changed quantity checks the code's chain first.
        q->Uscita = [this, q, frame = q->Uscita](const TCampoInvio& c, const QString& ingresso) {
            // The text is compared with the one noted when the field was entered. Entering with
            // "5" and leaving with "5" does nothing, while leaving with "7" runs the chain.
            if (c.Campo == f_.EditQuantita && f_.EditQuantita->text() != q->ValoreInIngresso(QStringLiteral("QUANTITAINCIFRE")))
                plat::runGuarded([this] { AgganciaCatena(); }, &f_);
            // The handler found at preparation still runs for every field, changed or not, and
            // after the chain check, so it sees the row as the chain left it.
            if (frame) frame(c, ingresso);
        };
    }
    // The timers double as the mark that this part has been done: a second Prepara() skips the
    // block, so no edit or button is connected twice.
    if (!TimerInfo) {
        TimerInfo = new TRitardoDecodifica(plat::guarded([this] { DecodificaInfo(); }, &f_), this);
        TimerNumeroPallet = new TRitardoDecodifica(plat::guarded([this] { TimerNumeroPalletTimer(); }, &f_), this);
        // Setting the text from code emits textChanged too, so showing another row also restarts
        // the delays unless the signals are blocked.
        connect(f_.EditCodiceArticolo, &QLineEdit::textChanged, this, [this] {
            TimerInfo->Riavvia();
            if (TagBrivonAbilitato) TimerNumeroPallet->Riavvia();
        });
        connect(f_.EditEstCod, &QLineEdit::textChanged, this, [this] { TimerInfo->Riavvia(); });
        // The quantity restarts the pallet delay alone, because DecodificaInfo() reads the code
        // and the extension but not the quantity.
        connect(f_.EditQuantita, &QLineEdit::textChanged, this, [this] {
            if (TagBrivonAbilitato) TimerNumeroPallet->Riavvia();
        });
        collegaPulsanti();
    }
}

void TAssistenzaRigheOrdF::collegaPulsanti()
{
    // Each button differs only in the member function it runs. Passing this as the connection's
    // context makes Qt drop the connection when this object is destroyed.
    auto collega = [this](QPushButton* b, void (TAssistenzaRigheOrdF::*passo)()) {
        connect(b, &QPushButton::clicked, this, plat::guarded([this, passo] { (this->*passo)(); }, &f_));
    };
    collega(ButtonCodiceArticolo2, &TAssistenzaRigheOrdF::ButtonCodiceArticolo2Click);
    collega(ButtonCodiceArticolo3, &TAssistenzaRigheOrdF::ButtonCodiceArticolo3Click);
    collega(ButtonCodiceArticolo4, &TAssistenzaRigheOrdF::ButtonCodiceArticolo4Click);
    collega(ButtonSerialeNote, &TAssistenzaRigheOrdF::ButtonSerialeNoteClick);
    collega(ButtonUDM2, &TAssistenzaRigheOrdF::ButtonUDM2Click);
    collega(ButtonApplicaSconto, &TAssistenzaRigheOrdF::ButtonApplicaScontoClick);
}

// Built anew at every call, so Righe follows the text the frame holds at that moment. Righe is
// null when there is no text, which is why the callers here test solaLettura() first. The
// callbacks capture this object, so the bundle must not be kept beyond its life.
TScritturaRighe TAssistenzaRigheOrdF::Scrittura()
{
    TScritturaRighe s;
    s.Righe = f_.Testo() ? &f_.Testo()->Righe() : nullptr;
    s.Modulo = f_.ModuloDocumenti;
    s.Genitore = &f_;
    s.Codice = f_.EditCodiceArticolo;
    s.CalcolaImporto = [this] { f_.CalcolaImportoRiga(); };
    s.NuovaRiga = [this] { f_.NuovaRiga(); };
    s.InserimentoRiga = [this] { f_.InserimentoRiga(); };
    s.TabX = [this](const QString& n) { return tabX(n); };
    s.DecodificaRigaArticolo = [this](const QString& c, const QString& e) {
        if (!f_.ArticoloRiga()) return false;
        // The hook reads the code as the field shows it: a row written by a
        // command shows its code at once, and the code's lock follows the
        // row being written.
        {
            // With the signals blocked, filling the fields does not restart the timers. The
            // blockers end with this inner block, so the steps after it run with the signals on
            // again.
            const QSignalBlocker distacco(f_.EditCodiceArticolo), distaccoEst(f_.EditEstCod);
            // Equal text is not set again, since setText() would move the cursor and clear the
            // selection and the undo history.
            if (f_.EditCodiceArticolo->text() != c) f_.EditCodiceArticolo->setText(c);
            if (f_.EditEstCod->text() != e) f_.EditEstCod->setText(e);
        }
        if (f_.CampiRiga()) f_.CampiRiga()->CambioCodiceArticolo(*f_.ArticoloRiga(), false);
        return f_.AgganciaArticolo();
    };
    return s;
}

// Also true when the text or the documents module is missing. A false answer therefore guarantees
// that both pointers can be used, and the methods below dereference them on the strength of it.
// The null tests must stay ahead of the read of RigheTrattenute.
bool TAssistenzaRigheOrdF::solaLettura() const
{
    return !f_.Testo() || !f_.ModuloDocumenti || f_.SolaLettura || f_.Testo()->RigheTrattenute;
}

// Without a module the value is empty, which acceso() reads as an option switched off.
QString TAssistenzaRigheOrdF::tabX(const QString& nome, bool perUtente) const
{
    return f_.ModuloDocumenti ? f_.ModuloDocumenti->ValoreTabX(nome, perUtente) : QString();
}

QString TAssistenzaRigheOrdF::campo(const char* colonna) const
{
    plat::MemTable& t = f_.Righe();
    // An empty table has no current record to read, except while a row is being edited or
    // inserted.
    if (t.isEmpty() && !t.isEditing()) return QString();
    const plat::Field* c = t.findField(QString::fromLatin1(colonna));
    // An unknown column and a null field both end as an empty text.
    return c && !c->isNull() ? c->asString() : QString();
}

bool TAssistenzaRigheOrdF::senzaRighe(const QString& messaggio)
{
    plat::MemTable& t = f_.Righe();
    // A first row still being inserted counts as a row even though the table is empty until it is
    // posted.
    if (!t.isEmpty() || t.state() == plat::Dataset::Insert) return false;
    avviso(&f_, messaggio);
    // The message has already been shown when this returns true, so callers just leave.
    return true;
}

// ---------------------------------------------------------------- chain and linked article

bool TAssistenzaRigheOrdF::AgganciaCatena()
{
    if (solaLettura()) return false;
    TCatenaRiga c = CatenaDaCampi(*f_.EditCodiceArticolo, *f_.EditEstCod, *f_.EditQuantita, f_.Sequenza());
    // The member's own address is handed over, so a change made through it is seen by whoever
    // reads the flag on this object.
    c.CatenaInCorso = &CatenaInCorso;
    c.UscitaQuantita = [this] { f_.EditQuantitaExit(); };
    // The newest code of the chain is proposed.
    c.Modo = 1;
    // The warf:: prefix is needed: inside the class the plain name finds the member of the same
    // name, which hides the free function. The same holds for the other calls written this way
    // below.
    return warf::AgganciaCatena(Scrittura(), c);
}

bool TAssistenzaRigheOrdF::AgganciaArticoloColl(const QString& codice, const QString& estensione)
{
    // Nothing to check: no code, or a frozen one.
    if (codice.trimmed().isEmpty() || f_.EditCodiceArticolo->readOnlySetting()) return true;
    // Placed after the test above, so an empty or frozen code answers true even on a read-only
    // order.
    if (solaLettura()) return false;
    TArticoloCollegato a;
    a.ChiediQuantita = [this] { return ChiediQuantitaCollegato(&f_, true); };
    a.Compila = [this](const QString& c, const QString& e, const QString&) {
        return Scrittura().DecodificaRigaArticolo(c, e);
    };
    // The linked row takes the parent's quantity; the hook fills the rest.
    a.NoteCollegato = false;
    return warf::AgganciaArticoloColl(Scrittura(), codice.trimmed(), estensione.trimmed(), 0, a);
}

// ---------------------------------------------------------------- cartons and size grids

TTipoAggancio TAssistenzaRigheOrdF::GetTipoAggancioArt(const QString&, const QString& tipoArticolo, const QString& classe5)
{
    TDataModuleLert* dm = f_.ModuloDocumenti;
    // Without a module or a text the article counts as a plain one. AgganciaScelto() relies on
    // this: it reaches its carton case only with a module present.
    if (!dm || !f_.Testo()) return TTipoAggancio::Articolo;
    TRigheDocumento& r = f_.Testo()->Righe();
    return TipoAggancioArt(*r.Database(), *r.Transazione(), dm->ModelloPers().Kelv(),
                           acceso(tabX(QStringLiteral("InsRapidoArtTaglieOrdF"))), tipoArticolo, classe5, &f_);
}

bool TAssistenzaRigheOrdF::AgganciaScelto(const std::map<QString, QVariant>& v)
{
    const QString codice = valore(v, "CODICE");
    switch (GetTipoAggancioArt(codice, valore(v, "TIPOARTICOLO"), valore(v, "CLASSIFICAZIONE5"))) {
    case TTipoAggancio::Cartone:
        // A composition mode without a length of the article part hooks the
        // carton article alone.
        if (!CartoneDivisibile(f_.ModuloDocumenti->ModuloMagazzino->ValoreStdCompSeriali())) return false;
        AgganciaArtCartone(codice);
        // True says that the choice was dealt with here, not that rows were written: on a
        // read-only order the call above returns without writing, and the caller still must not
        // hook the article.
        return true;
    // CLASSIFICAZIONE5 serves twice: it helps to choose the case, and it is then passed on as the
    // size grid.
    case TTipoAggancio::Taglie: AgganciaArtTaglie(codice, valore(v, "CLASSIFICAZIONE5")); return true;
    case TTipoAggancio::Articolo: break;
    }
    return false;
}

void TAssistenzaRigheOrdF::AgganciaArtCartone(const QString& codiceCartone)
{
    if (solaLettura()) return;
    const int modo = f_.ModuloDocumenti->ModuloMagazzino->ValoreStdCompSeriali();
    // Tested again because this method is public and can be reached without going through
    // AgganciaScelto().
    if (!CartoneDivisibile(modo)) return;
    warf::AgganciaArtCartone(Scrittura(), codiceCartone, 0, modo);
}

void TAssistenzaRigheOrdF::AgganciaArtTaglie(const QString& codice, const QString& griglia)
{
    if (solaLettura()) return;
    ChiediArtTaglie(Scrittura(), codice, griglia, 0);
}

// ---------------------------------------------------------------- panel and exceptions

void TAssistenzaRigheOrdF::DecodificaInfo()
{
    // A direct call also cancels a delay still running, so the same article is not decoded twice.
    // The timer is null until Prepara() has run.
    if (TimerInfo) TimerInfo->Ferma();
    // Cleared ahead of every early return, so an empty code, an unusable warehouse or an article
    // with no stock row leaves a blank panel and not the previous article's figures.
    f_.AzzeraInfo();
    if (!f_.Testo() || !f_.ModuloDocumenti || !f_.ModuloDocumenti->ModuloMagazzino) return;
    TDataModuleLert& dm = *f_.ModuloDocumenti;
    TDataModuleWarf& m = *dm.ModuloMagazzino;
    const QString codice = f_.EditCodiceArticolo->text(), estensione = f_.EditEstCod->text();
    if (codice.trimmed().isEmpty()) return;
    // The warehouse of the order's line; its opening the current one when it
    // is the current warehouse, else its latest.
    QString magazzino;
    dm.MagazzinoLinea(QString(), QStringLiteral("ORDF"), f_.Testo()->IdOrdine, magazzino);
    const QString apertura = magazzino == m.MagazzinoCorrente ? m.IDAperturaCorrente : dm.AperturaMagazzino(magazzino);
    bool okMag = false, okAp = false;
    const qint64 mag = magazzino.trimmed().toLongLong(&okMag);
    const qint64 ap = apertura.trimmed().toLongLong(&okAp);
    // Both are bound as numbers. Warehouse "3" with an empty opening, for instance, stops here.
    if (!okMag || !okAp) return;
    TRigheDocumento& righe = f_.Testo()->Righe();
    plat::Transaction& tr = *righe.Transazione();
    tr.startIfNeeded();
    // One statement: the stock row and what is still open from this
    // supplier over all its orders; kept prepared by the frame, so that the
    // decoding repeated at every row shown prepares it once.
    const QString sql =
        QStringLiteral("SELECT P.ORDINIFOR, P.ORDINICLI, P.ULTIMADATAACQUISTO, P.ULTIMOPREZZOACQUISTO, "
                       "P.QUANTITAPRESENTE, P.QUANTITADIFETT, "
                       "(SELECT SUM(COALESCE(X.QUANTITAORDINATA, 0)) - SUM(COALESCE(X.QUANTITAEVASA, 0)) - "
                       "SUM(COALESCE(X.QUANTITAANNULLATA, 0)) FROM MOVORD X WHERE X.CODICEFORNITORE = :FORN "
                       "AND X.CODICEARTICOLO = :CODICE AND COALESCE(X.ESTENSIONECODICEART, '') = :EST "
                       "AND X.MAGAZZINO = :MAG) AS APERTO "
                       "FROM PROGMAG P WHERE P.CODICE = :CODICE AND COALESCE(P.ESTENSIONE, '') = :EST "
                       "AND P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP");
    // Both tables treat a null extension as an empty one, so an article without extension is found
    // whichever way it was stored.
    plat::Statement& st = IstruzioneTenuta(f_, *righe.Database(), tr, sql);
    ImpostaIstruzione(st, sql,
                      {{QStringLiteral("CODICE"), codice},
                       {QStringLiteral("EST"), estensione},
                       {QStringLiteral("FORN"), f_.Testo()->CodiceFornitore},
                       {QStringLiteral("MAG"), mag},
                       {QStringLiteral("IDAP"), ap}});
    st.execQuery();
    if (st.eof()) {
        // The statement is held by the frame for the next decoding, so it is closed on this path
        // as well.
        st.close();
        return;
    }
    // Nulls count as 0. The indexes used below follow the order of the SELECT list, from ORDINIFOR
    // at 0 to APERTO at 6, so a column added in the middle shifts them.
    auto numero = [&st](int i) { return st.field(i).isNull() ? 0.0 : st.field(i).asFloat(); };
    const double ordiniFor = numero(0);
    f_.ValInfoOrdinato->setText(plat::floatToStr(ordiniFor));
    f_.ValInfoOrdinatoCorrente->setText(plat::floatToStr(numero(1)));
    // A null date or price leaves its field blank, whereas the null quantities are shown as 0.
    if (!st.field(2).isNull()) f_.ValInfoUltimaData->setText(plat::dateToStr(st.field(2).asDate()));
    if (!st.field(3).isNull()) f_.ValInfoUltimoPrezzo->setText(plat::floatToStr(Arrotonda(m.Decimali, numero(3))));
    f_.ValInfoDisponibili->setText(plat::floatToStr(numero(4)));
    f_.ValInfoDifettosi->setText(plat::floatToStr(numero(5)));
    // What is open is ordered less delivered less cancelled: 100, 60 and 10 give 30. With no order
    // rows the sums are null and 0 is shown. A negative ORDINIFOR leaves the field blank.
    if (ordiniFor >= 0) f_.ValInfoOrdinatoFor->setText(plat::floatToStr(numero(6)));
    st.close();
    QString utile;
    m.DecodificaQUtile(codice, estensione, utile);
    if (!utile.trimmed().isEmpty()) f_.ValInfoUtile->setText(utile);
}

void TAssistenzaRigheOrdF::CercaEccArtCorrente()
{
    TDataModuleLert* dm = f_.ModuloDocumenti;
    if (!dm || !f_.Testo() || !dm->AbilitaSegnEcc || EccezioniDisabilitate) return;
    // The code comes from the row and not from the edits, so what is checked is what the row
    // holds.
    const QString codice = campo("CODICEARTICOLO").trimmed(), estensione = campo("ESTENSIONECODICE").trimmed();
    if (codice.isEmpty()) return;
    if (!EccezioniArticoloRiga(&f_, *dm, f_.Testo()->CodiceFornitore, f_.EditDataDoc->text(), QStringLiteral("F"), codice,
                               estensione))
        return;
    // The flag is set before the callback, so the callback already finds it on. From then on the
    // test at the top ends each later call.
    EccezioniDisabilitate = true;
    if (EccezioniDisabilitateDaUtente) EccezioniDisabilitateDaUtente();
}

// ---------------------------------------------------------------- tags in the notes

void TAssistenzaRigheOrdF::aggiungiTag(const QString& tag) { AggiungiTagNoteRiga(f_.Righe(), f_.MemoNote, tag); }

// Shared by the "...ART" and "...FIN" buttons, which differ only in finito.
void TAssistenzaRigheOrdF::tagArticolo(bool finito)
{
    // The read-only test comes first, so a locked order does not ask the user to insert a row.
    if (solaLettura() || senzaRighe(QStringLiteral("Inserire prima una riga"))) return;
    std::map<QString, QVariant> v;
    if (!ScegliArticoloRegistro(*f_.ModuloDocumenti, &f_, QStringLiteral("SettaPerRicerca"), QString(), QString(), false, v))
        return;
    TRigheDocumento& r = f_.Testo()->Righe();
    aggiungiTag(TagArticoloScelto(*r.Database(), *r.Transazione(), v, finito));
}

void TAssistenzaRigheOrdF::ButtonCodiceArticolo2Click() { tagArticolo(false); }
void TAssistenzaRigheOrdF::ButtonCodiceArticolo3Click() { tagArticolo(true); }

void TAssistenzaRigheOrdF::ButtonCodiceArticolo4Click()
{
    if (solaLettura() || senzaRighe(QStringLiteral("Inserire prima una riga"))) return;
    // The service articles of the order's supplier.
    TRigheDocumento& righe = f_.Testo()->Righe();
    righe.Transazione()->startIfNeeded();
    QString fornitore;
    {
        // The inner block ends the statement before the search window opens.
        plat::Statement st(righe.Database(), righe.Transazione());
        ImpostaIstruzione(st, QStringLiteral("SELECT CODICECLIENTE FROM ORDF WHERE ID = :ID"),
                          {{QStringLiteral("ID"), f_.Testo()->IdOrdine.trimmed().toLongLong()}});
        st.execQuery();
        // With no order row or a null code the supplier stays empty, and the search opens with an
        // empty Persona.
        if (!st.eof() && !st.field(0).isNull()) fornitore = st.field(0).asString().trimmed();
        st.close();
    }
    TRichiestaApertura r;
    r.SlotContesto = f_.ModuloDocumenti->SlotContesto;
    // The request receives the address of this local pointer, so it has to live until
    // ApriFinestra() has returned.
    TDataModuleBase* modulo = f_.ModuloDocumenti->ModuloMagazzino;
    r.SlotModulo = &modulo;
    r.Padre = &f_;
    r.Modo = QStringLiteral("SettaPerRicercaServizio");
    r.Persona = fornitore;
    r.TipoPersona = QStringLiteral("F");
    if (!ApriFinestra(Finestre::RicercaArticolo, r) || !r.Scelto) return;
    const QString codice = valore(r.Valori, "CODICE");
    const auto prezzo = r.Valori.find(QStringLiteral("PREZZOACQUISTONETTO"));
    // A missing, null or blank price adds no detail to the tag. A price of 0 is not blank, so it
    // is kept.
    const QString dettaglio = prezzo == r.Valori.end() || prezzo->second.isNull() || !prezzo->second.isValid() ||
                                      prezzo->second.toString().trimmed().isEmpty()
                                  ? QString()
                                  : plat::floatToStr(prezzo->second.toDouble());
    aggiungiTag(tagriga::TestoTagRiga(tagriga::TagComandaLav, tagriga::ValoreConDettaglio(codice, dettaglio)));
}

void TAssistenzaRigheOrdF::ButtonSerialeNoteClick()
{
    if (senzaRighe(QStringLiteral("Nessuna riga presente")) || solaLettura()) return;
    // An article already named in the notes limits which serials are accepted further down; an
    // empty result sets no limit.
    const QString articolo = tagriga::ArticoloDelleNote(campo("NOTE"));
    // The warehouse linked to the order's line, else the current one.
    TRigheDocumento& righe = f_.Testo()->Righe();
    righe.Transazione()->startIfNeeded();
    QString magazzino;
    {
        plat::Statement st(righe.Database(), righe.Transazione());
        // The LEFT JOIN keeps the order's row even when its line matches nothing. The warehouse is
        // then null and the current one is used below.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT B.MAGAZZINOCOLLEGATO FROM ORDF A LEFT JOIN LINEE B ON A.LINEA = B.NOME "
                                         "WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), f_.Testo()->IdOrdine.trimmed().toLongLong()}});
        st.execQuery();
        if (!st.eof() && !st.field(0).isNull()) magazzino = st.field(0).asString().trimmed();
        st.close();
    }
    if (magazzino.isEmpty() && f_.ModuloDocumenti->ModuloMagazzino)
        magazzino = f_.ModuloDocumenti->ModuloMagazzino->MagazzinoCorrente;
    TRichiestaApertura r;
    r.SlotContesto = f_.ModuloDocumenti->SlotContesto;
    r.Padre = &f_;
    r.Codice = articolo;
    r.Magazzino = magazzino;
    if (!ApriFinestra(Finestre::CercaSeriali, r) || !r.Scelto) return;
    // The chosen serial is compared with the notes' article whatever the window offered. If the
    // notes name "A1" and the serial belongs to "B2", the user is warned and no tag is written.
    // The comparison is exact, including case and blanks.
    if (!articolo.isEmpty() && r.Valori[QStringLiteral("Articolo")].toString() != articolo) {
        avviso(&f_, QStringLiteral("È possibile selezionare solo seriali relativi all'articolo \"") + articolo +
                        QStringLiteral("\" presente nelle note della riga corrente"));
        return;
    }
    // The definitive value wins, and the provisional one is used only when it is blank: "" and
    // "12" give "12". A key missing from the map reads as an empty text.
    QString v = r.Valori[QStringLiteral("ValoreDefinitivo")].toString().trimmed();
    if (v.isEmpty()) v = r.Valori[QStringLiteral("ValoreTmp")].toString().trimmed();
    aggiungiTag(tagriga::TestoTagRiga(tagriga::TagComandaSer,
                                      tagriga::ValoreConDettaglio(r.Valori[QStringLiteral("Seriale")].toString(), v)));
}

void TAssistenzaRigheOrdF::ButtonUDM2Click()
{
    if (solaLettura() || senzaRighe(QStringLiteral("Inserire prima una riga"))) return;
    ChiediUdm2OperativaRiga(f_.Righe(), *f_.ModuloDocumenti, &f_, f_.MemoNote);
}

void TAssistenzaRigheOrdF::TimerNumeroPalletTimer()
{
    if (TimerNumeroPallet) TimerNumeroPallet->Ferma();
    // Emptied first, so a disabled option or an empty code leaves no count from the previous
    // article.
    LabelNumeroPallet->clear();
    if (!TagBrivonAbilitato || !f_.Testo()) return;
    const QString codice = f_.EditCodiceArticolo->text();
    if (codice.isEmpty()) return;
    TRigheDocumento& righe = f_.Testo()->Righe();
    righe.Transazione()->startIfNeeded();
    plat::Statement st(righe.Database(), righe.Transazione());
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT NOTE FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :EST"),
                      {{QStringLiteral("CODICE"), codice}, {QStringLiteral("EST"), f_.EditEstCod->text()}});
    st.execQuery();
    // An unknown article and a null note both become an empty text, which is still passed on with
    // the quantity.
    const QString note = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString();
    st.close();
    // The quantity is taken as typed in the edit, so the count follows it before the row is
    // stored.
    LabelNumeroPallet->setText(TestoNumeroPallet(note, f_.EditQuantita->text()));
}

// ---------------------------------------------------------------- rows for the user

void TAssistenzaRigheOrdF::RiportaTesto(const QString& testo, bool dopo, bool aCapo)
{
    // An empty text is dropped here, so it never reaches the function that writes rows.
    if (solaLettura() || testo.isEmpty()) return;
    warf::RiportaTesto(Scrittura(), testo, dopo, aCapo);
}

void TAssistenzaRigheOrdF::AggiungiOmaggio()
{
    if (solaLettura()) return;
    warf::AggiungiOmaggio(Scrittura());
}

void TAssistenzaRigheOrdF::ButtonApplicaScontoClick()
{
    if (solaLettura()) return;
    // The frame's own amount calculation goes along as a callback, so discounted rows are worked
    // out by the same method as typed ones.
    ChiediScontoARighe(f_.Testo()->Righe(), &f_, [this] { f_.CalcolaImportoRiga(); });
}

bool TAssistenzaRigheOrdF::ControlliTestoDoc(const QString& id, bool chiedi)
{
    // With no text or module there is nothing to check against, so the answer is true and the
    // caller may go on.
    if (!f_.Testo() || !f_.ModuloDocumenti) return true;
    return ControlliTestoDocOrdF(*f_.Testo()->Righe().Database(), *f_.ModuloDocumenti, id, chiedi);
}

} // namespace warf
