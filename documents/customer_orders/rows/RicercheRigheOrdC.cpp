/*
 * Turns clicks on the look-up buttons into changes of the order row being edited. A handler first
 * passes its guards, then scegliArticolo opens the article register and brings the chosen record
 * back as a map of values; agganciaScelto decides from that record whether a carton, a size grid
 * or a plain article is written. The article is filled in through Scrittura(), which keeps the
 * code fields in step with the row. The object also lends two callbacks to the frame's article
 * steps and sending sequence, and must take them back when it is destroyed.
 */
#include "documents/customer_orders/rows/RicercheRigheOrdC.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <memory>

#include "articles/register/MagForm.h"
#include "documents/core/eccezioni/IntEccezDocForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/CartoniRighe.h"
#include "documents/core/rows/RicercheArticoloRiga.h"
#include "documents/core/rows/RicercheRiga.h"
#include "documents/core/rows/RiepilogoEccezioni.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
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

// An empty text gives an invalid QVariant, which aggancia reads as "no second code given".
QVariant testoONull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// A missing name, a null and a blank text all come back as an empty string, so callers test for
// emptiness alone.
QString valore(const std::map<QString, QVariant>& v, const char* nome)
{
    const auto i = v.find(QString::fromLatin1(nome));
    return i == v.end() || i->second.isNull() ? QString() : i->second.toString().trimmed();
}

// The linked articles followed from one hook-up: a chain of links is
// asked link by link, a link back to an article already met stops there.
constexpr int kLivelliCollegati = 8;

} // namespace

TRicercheRigheOrdC::TRicercheRigheOrdC(TFrameOrdCTestoEdit& frame) : TAiutante(frame), f_(frame)
{
    // A button the frame leaves null is passed over; the handlers of the others run inside
    // plat::guarded.
    auto collega = [this](QPushButton* b, std::function<void()> passo) {
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded(std::move(passo), &f_));
    };
    collega(f_.ButtonCodiceArticolo, [this] { ButtonCodiceArticoloClick(); });
    collega(f_.ButtonCodiceArticoloCliFor, [this] { ButtonCodiceArticoloCliForClick(); });
    collega(f_.ButtonListino, [this] { ButtonListinoClick(); });
    collega(f_.ButtonAnaMag, [this] { ButtonAnaMagClick(); });
    collega(f_.ButtonFornAlt, [this] { ButtonFornAltClick(); });
    collega(f_.ButtonCodIVA, [this] { ButtonCodIVAClick(); });
    collega(f_.ButtonImporto, [this] { ButtonImportoClick(); });
    // The third argument of the hook is dropped, because the linked article asks for its own
    // quantity.
    if (TArticoloRiga* a = f_.ArticoloRiga())
        a->AgganciaArticoloColl = [this](const QString& c, const QString& e, double) { return AgganciaArticoloColl(c, e); };
    if (TSequenzaInvio* q = f_.Sequenza()) q->CercaEccezioni = [this] { CercaEccArtCorrente(); };
}

TRicercheRigheOrdC::~TRicercheRigheOrdC()
{
    // The article steps outlive this object inside the frame.
    if (TArticoloRiga* a = f_.ArticoloRiga()) a->AgganciaArticoloColl = nullptr;
    if (TSequenzaInvio* q = f_.Sequenza()) q->CercaEccezioni = nullptr;
}

TScritturaRighe TRicercheRigheOrdC::Scrittura()
{
    // Starts from the frame's writers and replaces one step. The replacement captures this object,
    // so the returned value must not be kept beyond its life.
    TScritturaRighe s = f_.ScritturaRighe();
    s.DecodificaRigaArticolo = [this](const QString& c, const QString& e) {
        if (!f_.ArticoloRiga()) return false;
        f_.UltimoCodice = c;
        // The hook-up reads the code as the field shows it: a row written
        // by a command shows the code it was given at once.
        {
            // Signals are held back while the texts change, so that setting them does not set off
            // the slots connected to the two fields. The block ends before the lock and the
            // hook-up run.
            const QSignalBlocker distacco(f_.EditCodiceArticolo), distaccoEst(f_.EditEstCod);
            if (f_.EditCodiceArticolo->text() != c) f_.EditCodiceArticolo->setText(c);
            if (f_.EditEstCod->text() != e) f_.EditEstCod->setText(e);
        }
        // The lock of the code follows the row being written, not the row
        // the command started from.
        if (f_.CampiRiga()) f_.CampiRiga()->CambioCodiceArticolo(*f_.ArticoloRiga(), false);
        return f_.ArticoloRiga()->DecodificaRigaArticolo(c, e);
    };
    return s;
}

// False also guarantees that Testo() and ModuloDocumenti are not null; the handlers dereference
// both after this test without asking again.
bool TRicercheRigheOrdC::solaLettura() const
{
    return !f_.Testo() || !f_.ModuloDocumenti || f_.SolaLettura || f_.Testo()->RigheTrattenute;
}

QString TRicercheRigheOrdC::tabX(const QString& nome) const
{
    return f_.ModuloDocumenti ? f_.ModuloDocumenti->ValoreTabX(nome, false) : QString();
}

// An empty table is still read while it is editing, since a row being inserted may not be counted
// yet. An unknown column and a null both give an empty string.
QString TRicercheRigheOrdC::campo(const char* colonna) const
{
    plat::MemTable& t = f_.Righe();
    if (t.isEmpty() && !t.isEditing()) return QString();
    const plat::Field* c = t.findField(QString::fromLatin1(colonna));
    return c && !c->isNull() ? c->asString().trimmed() : QString();
}

// A row still being inserted counts as a row. True means the user has already been warned, so the
// caller just returns.
bool TRicercheRigheOrdC::senzaRighe()
{
    plat::MemTable& t = f_.Righe();
    if (!t.isEmpty() || t.state() == plat::Dataset::Insert) return false;
    avviso(&f_, QStringLiteral("Inserire prima una riga"));
    return true;
}

bool TRicercheRigheOrdC::articoloBloccato()
{
    return ArticoloBloccato(f_.EditCodiceArticolo->readOnlySetting(), &f_);
}

// False when the window was not confirmed or nothing was chosen; valori is then left as the caller
// passed it.
bool TRicercheRigheOrdC::scegliArticolo(const QString& modo, std::map<QString, QVariant>& valori, bool preimpostata)
{
    TRichiestaApertura r;
    r.SlotContesto = f_.ModuloDocumenti->SlotContesto;
    // The request holds the address of this local pointer, so it must not be used after the method
    // returns.
    TDataModuleBase* modulo = f_.ModuloDocumenti->ModuloMagazzino;
    r.SlotModulo = &modulo;
    r.Padre = &f_;
    r.Modo = modo;
    // The row's own code and extension are sent along, except in a plain search without preset,
    // which opens without them.
    if (preimpostata || modo != QLatin1String("SettaPerRicerca")) {
        r.Codice = campo("CODICEARTICOLO");
        r.Estensione = campo("ESTENSIONECODICE");
    }
    r.RicercaPreimpostata = preimpostata;
    if (!ApriFinestra(Finestre::RicercaArticolo, r) || !r.Scelto) return false;
    valori = r.Valori;
    return true;
}

// Works on an empty table too: a row is added first, and a row not yet in edit is put in edit
// before its fields are set.
void TRicercheRigheOrdC::aggancia(const QString& codice, const QString& estensione, const QVariant& codice2)
{
    plat::MemTable& t = f_.Righe();
    if (t.isEmpty() && !t.isEditing()) f_.NuovaRiga();
    if (!t.isEditing()) t.edit();
    {
        // The code field stays silent until the hook-up has finished, because the focus change and
        // the field writes below concern it as well.
        const QSignalBlocker distacco(f_.EditCodiceArticolo);
        f_.EditCodiceArticolo->setFocus();
        t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(testoONull(estensione));
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        // Without a valid second code the column keeps what it holds; it is not cleared.
        if (codice2.isValid()) t.fieldByName(QStringLiteral("CODICEARTICOLOCLIFOR")).setValue(codice2);
        Scrittura().DecodificaRigaArticolo(codice, estensione);
    }
    // Runs after the hook-up, because the check takes code and extension back from the row and not
    // from the arguments.
    CercaEccArtCorrente();
    if (TSequenzaInvio* q = f_.Sequenza(); q && q->CercaDistinta) q->CercaDistinta();
}

// Cartons and sizes write their own rows and take the price with them, so they return early; just
// the plain article has its price set here.
void TRicercheRigheOrdC::agganciaScelto(const std::map<QString, QVariant>& v, double prezzo)
{
    const QString codice = valore(v, "CODICE");
    switch (GetTipoAggancioArt(codice, valore(v, "TIPOARTICOLO"), valore(v, "CLASSIFICAZIONE5"))) {
    case TTipoAggancio::Cartone: AgganciaArtCartone(codice, prezzo); return;
    case TTipoAggancio::Taglie: AgganciaArtTaglie(codice, valore(v, "CLASSIFICAZIONE5"), prezzo); return;
    case TTipoAggancio::Articolo: break;
    }
    aggancia(codice, valore(v, "ESTENSIONE"));
    // Less than a cent means no price: 0 leaves the unit price as the hook-up set it, while 0.01
    // replaces it and has the amount computed again.
    if (prezzo > 0.009) {
        plat::MemTable& t = f_.Righe();
        // The row may no longer be in edit once the hook-up and its checks have run.
        if (!t.isEditing()) t.edit();
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
        f_.CalcolaImportoRiga();
    }
}

// ---------------------------------------------------------------- hook kinds, cartons, sizes

TTipoAggancio TRicercheRigheOrdC::GetTipoAggancioArt(const QString&, const QString& tipoArticolo, const QString& taglia)
{
    // Without the module or the loaded text there is nothing to ask, and the article counts as a
    // plain one. The article code plays no part in the choice: type and size class decide,
    // together with the model and the quick-size setting, which is on just for the value "1".
    TDataModuleLert* dm = f_.ModuloDocumenti;
    if (!dm || !f_.Testo()) return TTipoAggancio::Articolo;
    TRigheDocumento& r = f_.Testo()->Righe();
    return TipoAggancioArt(*r.Database(), *r.Transazione(), dm->ModelloPers().Kelv(),
                           tabX(QStringLiteral("InsRapidoArtTaglieOrdC")) == QLatin1String("1"), tipoArticolo, taglia,
                           &f_);
}

void TRicercheRigheOrdC::AgganciaArtCartone(const QString& codiceCartone, double prezzo)
{
    if (solaLettura()) return;
    // The namespace is needed: the bare name would find this method, which hides the row core's
    // function.
    warf::AgganciaArtCartone(Scrittura(), codiceCartone, prezzo, f_.ModuloDocumenti->ModuloMagazzino->ValoreStdCompSeriali());
}

void TRicercheRigheOrdC::AgganciaArtTaglie(const QString& codice, const QString& taglia, double prezzo)
{
    if (solaLettura()) return;
    ChiediArtTaglie(Scrittura(), codice, taglia, prezzo);
}

// ---------------------------------------------------------------- linked article, exceptions

bool TRicercheRigheOrdC::AgganciaArticoloColl(const QString& codice, const QString& estensione)
{
    // Nothing to link is a success, and it is answered before the read-only test, so a blank code
    // gives true on a locked order as well.
    if (codice.trimmed().isEmpty()) return true;
    if (solaLettura()) return false;
    TArticoloCollegato a;
    a.ChiediQuantita = [this] { return ChiediQuantitaCollegato(&f_, true); };
    a.UscitaQuantita = [this] { f_.EditQuantitaExit(); };
    // Goes through Scrittura() so that the linked row gets the same update of code fields and lock
    // as a row hooked by hand.
    a.Compila = [this](const QString& c, const QString& e, const QString&) {
        return Scrittura().DecodificaRigaArticolo(c, e);
    };
    a.Livelli = kLivelliCollegati;
    // The quantity is always asked: the linked article's own.
    return warf::AgganciaArticoloColl(Scrittura(), codice.trimmed(), estensione.trimmed(), 0, a);
}

void TRicercheRigheOrdC::CercaEccArtCorrente()
{
    TDataModuleLert* dm = f_.ModuloDocumenti;
    // The user's switch-off is tested together with the setting, so a disabled check ends before
    // the row is read.
    if (!dm || !f_.Testo() || !dm->AbilitaSegnEcc || EccezioniDisabilitate) return;
    const QString codice = campo("CODICEARTICOLO"), estensione = campo("ESTENSIONECODICE");
    if (codice.isEmpty()) return;
    if (!EccezioniArticoloRiga(&f_, *dm, f_.Testo()->CodiceCliente, f_.EditDataDoc->text(), QStringLiteral("C"), codice,
                               estensione))
        return;
    // A true answer from the exceptions window means the user wants no more of them. The flag is
    // set before the callback, which therefore already finds the check switched off.
    EccezioniDisabilitate = true;
    if (EccezioniDisabilitateDaUtente) EccezioniDisabilitateDaUtente();
}

// ---------------------------------------------------------------- look-ups

void TRicercheRigheOrdC::ButtonCodiceArticoloClick()
{
    // The order of the tests matters: a read-only order stops silently, before senzaRighe can ask
    // the user to insert a row.
    if (solaLettura() || senzaRighe() || articoloBloccato()) return;
    std::map<QString, QVariant> v;
    if (!scegliArticolo(QStringLiteral("SettaPerRicerca"), v, true)) return;
    agganciaScelto(v, 0);
}

void TRicercheRigheOrdC::ButtonCodiceArticoloCliForClick()
{
    if (solaLettura() || senzaRighe() || articoloBloccato()) return;
    std::map<QString, QVariant> v;
    if (!scegliArticolo(QStringLiteral("SettaPerRicerca"), v, false)) return;
    // The choice goes straight to aggancia without asking for the hook kind, so here a carton or
    // size article is hooked like a plain one.
    aggancia(valore(v, "CODICE"), valore(v, "ESTENSIONE"), testoONull(valore(v, "CODICE2")));
}

void TRicercheRigheOrdC::ButtonListinoClick()
{
    if (solaLettura() || senzaRighe()) return;
    TListinoRiga s;
    s.Righe = &f_.Testo()->Righe();
    s.Modulo = f_.ModuloDocumenti;
    s.Genitore = &f_;
    s.Codice = f_.EditCodiceArticolo;
    s.UltimoCodice = f_.UltimoCodice;
    // The lock is handed over as a question and not tested on entry, so a locked article does not
    // by itself stop the button.
    s.Bloccato = [this] { return articoloBloccato(); };
    s.Aggancia = [this](const QString& c, const QString& e) {
        Scrittura().DecodificaRigaArticolo(c, e);
        return true;
    };
    s.CalcolaImporto = [this] { f_.CalcolaImportoRiga(); };
    ArticoloDaListinoRiga(s);
}

void TRicercheRigheOrdC::ButtonAnaMagClick()
{
    // Read-only does not stop the button: the register then opens in the mode without return. The
    // two pointers are tested because scegliArticolo dereferences the module.
    if (!f_.Testo() || !f_.ModuloDocumenti) return;
    const bool sola = solaLettura();
    std::map<QString, QVariant> v;
    if (!scegliArticolo(sola ? QStringLiteral("ConsultazioneSenzaRitorna") : QStringLiteral("ConsultazioneConRitorna"), v,
                        false))
        return;
    // Tested after the window has closed, so a locked article can still be looked up; its row is
    // just not changed.
    if (sola || articoloBloccato()) return;
    // The price the register computed for the article, when it shows one.
    double prezzo = 0;
    if (tabX(QStringLiteral("AbilitaInfoAggAnaMag")) == QLatin1String("1")) {
        // The dots are taken out as thousands separators, so "1.234,50" reaches strToFloat as
        // "1234,50". A text that cannot be read gives 0, which agganciaScelto treats as no price.
        QString p = valore(v, "PrezzoCalcolato");
        p.remove(QLatin1Char('.'));
        if (!plat::strToFloat(p, prezzo)) prezzo = 0;
    }
    // Needs no existing row, since aggancia adds one to an empty table.
    agganciaScelto(v, prezzo);
}

// Changes nothing in the row, hence no read-only or lock test; it needs just an article code.
void TRicercheRigheOrdC::ButtonFornAltClick()
{
    const QString codice = campo("CODICEARTICOLO");
    if (codice.isEmpty()) {
        avviso(&f_, QStringLiteral("Nessun articolo agganciato in questa riga"));
        return;
    }
    if (!f_.ModuloDocumenti) return;
    TDataModuleBase* magazzino = f_.ModuloDocumenti->ModuloMagazzino;
    // The window belongs to this handler and is destroyed when it ends, whether or not it was
    // shown.
    std::unique_ptr<TMagForm> w(TMagForm::CreateConModulo(&magazzino, &f_));
    if (w->ConsultazioneFornAlt(codice, campo("ESTENSIONECODICE"), QString())) w->showModal();
}

void TRicercheRigheOrdC::ButtonCodIVAClick()
{
    if (solaLettura() || senzaRighe()) return;
    ScegliCodIvaRiga(f_.Righe(), *f_.ModuloDocumenti, f_.EditCodIVA, f_.ModuloDocumenti->Contesto(), false);
}

void TRicercheRigheOrdC::ButtonImportoClick()
{
    if (solaLettura()) return;
    ScontoDaImportoRiga(f_.Righe(), &f_, [this] { f_.CalcolaImportoRiga(); }, false, true);
    // The focus goes back to the amount whatever came of the discount.
    f_.EditImporto->setFocus();
}

} // namespace warf
