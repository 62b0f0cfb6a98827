// Typing the rows of a supplier order: the article hook and its price
// sources, the Enter sequence of "ORDF" with the field handlers the row
// editors share, the price keys, the quantity checks and the look-ups of
// the current row.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

#include "articles/register/MagForm.h"
#include "documents/core/editor/Aiutante.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/PrezziFornitore.h"
#include "documents/core/rows/RicercheArticoloRiga.h"
#include "documents/core/rows/RicercheRiga.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/supplier_orders/rows/AssistenzaRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace warf {

namespace {

// Only the exact text "1" switches a setting on; an empty value, as tabX gives without a module,
// counts as off.
bool acceso(const QString& v) { return v == QLatin1String("1"); }

void avviso(QWidget* w, const QString& m) { plat::messageDlg(m, plat::MsgType::Warning, plat::mbOK, 0, w); }

// Empty text becomes an invalid QVariant. As a field value it stands for no value, and
// agganciaScelto reads it as "leave the second code alone".
QVariant testoONull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Text that does not convert, an empty field included, counts as 0, so the price and discount sums
// need no check of their own.
double numeroRiga(plat::MemTable& t, const char* colonna)
{
    double v = 0;
    return plat::strToFloat(CampoRigaCorrente(t, colonna), v) ? v : 0.0;
}

// F3 and F4 pressed in the price field.
class TastiPrezzo : public TAiutante {
public:
    TastiPrezzo(QObject& frame, QObject* campo, std::function<void(int)> passo) : TAiutante(frame), passo_(std::move(passo))
    {
        Filtra(campo);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Acts on the release of the key and consumes only that event; the press still reaches the
        // field, and other keys pass through untouched.
        if (e->type() != QEvent::KeyRelease) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_F3 && k != Qt::Key_F4) return false;
        passo_(k);
        return true;
    }

private:
    std::function<void(int)> passo_;
};

} // namespace

// Null until preparaDigitazione has built the field handlers, so callers must test it.
TSequenzaInvio* TFrameOrdFTestoEdit::Sequenza() const { return campi_riga_ ? &campi_riga_->Sequenza() : nullptr; }

// Wires typing for the loaded module: settings first, then the article hook, the price sources,
// the field handlers over both, and last the signals. It needs testo_ and ModuloDocumenti, which
// is why Inizializza calls it only once both are there.
void TFrameOrdFTestoEdit::preparaDigitazione()
{
    TTestoOrdF& t = *testo_;
    CampiOrigine.clear();
    CampiDestinazione.clear();
    CampiDecodifica.clear();
    CampiNuovoRecord.clear();
    CampiEccezioni.clear();
    ModuloDocumenti->CaricaListeFocus(QStringLiteral("ORDF"), CampiOrigine, CampiDestinazione, CampiDecodifica,
                                      CampiNuovoRecord, &CampiEccezioni);
    const QString priorita[3] = {tabX(QStringLiteral("AggancioOrdFPriorita1")), tabX(QStringLiteral("AggancioOrdFPriorita2")),
                                 tabX(QStringLiteral("AggancioOrdFPriorita3"))};
    TPrezziFornitore::LeggiPriorita(priorita, PrioritaPrezzoFornitore);
    CodiceLiberato = false;

    // With the price list first the supplier's code is the list's, never typed.
    const bool prioritaListino = acceso(tabX(QStringLiteral("PrioritaListino")));
    // Settled before the article hook is built, since the hook receives this flag in its
    // constructor.
    SecondoCodiceAbilitato = !prioritaListino;
    EditCodiceArticoloCliFor->setVisible(!prioritaListino);
    ButtonCodiceArticoloCliFor->setVisible(!prioritaListino);
    ImpostaCodiceArticolo(*EditCodiceArticolo, *EditEstCod, [this](const QString& n, bool u) { return tabX(n, u); });
    if (acceso(tabX(QStringLiteral("NotePiccoleTestoDoc"), true))) MemoNote->setFixedSize(293, 47);

    articolo_ = std::make_unique<TArticoloRiga>(
        t.Righe(), *ModuloDocumenti,
        TStatoArticoloRiga{TipoCliFor, t.CodiceFornitore, t.CodIvaAbituale, agenteTestata_, PrimoCodIva,
                           t.Descrizione2NeiDoc, SecondoCodiceAbilitato, CodiceLiberato, UltimoCodice,
                           PrioritaPrezzoFornitore},
        true);
    TArticoloRiga& a = *articolo_;
    a.Regole.RigaBloccataConserva = true;
    a.Regole.CodiceDaSecondoCodice = true;
    // The hooks read the widgets when they are called, not now, so they see the text typed at that
    // moment.
    a.CodiceArticoloFornitore = [this] { return EditCodArtForn->text(); };
    a.AgentiInRighe = [] { return false; };
    a.TestoNoteArticolo = [this](const TArticolo& art, double) {
        return TArticoloRiga::NoteDaRiportare(art.Note, acceso(tabX(QStringLiteral("AbilitaTagRiportoNoteArt"))));
    };
    a.DecodificaCodArtForn = [this] { DecodificaCodArtForn(); };
    // prezzi_ is created just below. The lambda looks it up through this when it runs, so the hook
    // must not ask for a price before that assignment.
    a.PrezzoFornitore = [this](TFontePrezzoFornitore f, const TArticolo& art) { return prezzi_->Fonte(f, art); };

    prezzi_ = std::make_unique<TPrezziFornitore>(t.Righe(), *ModuloDocumenti);
    TPrezziFornitore& p = *prezzi_;
    p.Fornitore = [this] { return testo_->CodiceFornitore; };
    p.Codice = [this] { return EditCodiceArticolo->text(); };
    p.Estensione = [this] { return EditEstCod->text(); };
    p.Quantita = [this] { return EditQuantita->text(); };
    p.CodiceFornitoreArticolo = [this] { return EditCodArtForn->text(); };
    p.MostraCodiceFornitoreArticolo = [this](const QString& c) { EditCodArtForn->setText(c); };
    p.EstensioneModificabile = [this] { return articolo_->EstensioneModificabile(); };
    // An empty currency tells the price sources that the order is not in a foreign one.
    p.ValutaDocumento = [this] { return testo_->InValuta ? testo_->Divisa : QString(); };
    p.ValiditaSoloPositiva = true;

    // Returns the field descriptions together with the policy of the handlers. The policy is
    // adjusted on the next line and then moved away, so changes to it belong before the
    // construction.
    auto [campi, pol] = campiRigaOrdine([this](const QString& n, bool u) { return tabX(n, u); }, TipoCliFor,
                                        [this] { return testo_->CodiceFornitore; }, [this] { return AgganciaArticolo(); });
    pol.AgentiInRighe = [] { return false; };
    campi_riga_ = std::make_unique<TGestoreCampiRiga>(
        *this, t.Righe(), *ModuloDocumenti, campi,
        TListeInvio{CampiOrigine, CampiDestinazione, CampiDecodifica, CampiNuovoRecord, CampiEccezioni}, std::move(pol));
    campi_riga_->CollegaArticolo(a);
    campi_riga_->SeguiCodiceMemorizzato();
    TimerCodIVA = campi_riga_->TimerCodIVA();
    // Leaving the quantity runs the supplier's checks first.
    TSequenzaInvio& q = campi_riga_->Sequenza();
    // The shared exit handler is copied into the lambda before being replaced; without the copy
    // the other fields would lose their exit steps. The quantity does not call it, because
    // EditQuantitaExit ends in the shared quantity step itself.
    q.Uscita = [this, comune = q.Uscita](const TCampoInvio& c, const QString& ingresso) {
        if (c.Campo == EditQuantita)
            plat::runGuarded([this] { EditQuantitaExit(); }, this);
        else if (comune)
            comune(c, ingresso);
    };

    // Delays the look-up of the supplier's code until typing pauses: each change of code or
    // extension starts the wait again.
    TimerCodArtForn = new TRitardoDecodifica(plat::guarded([this] { DecodificaCodArtForn(); }, this), this);
    connect(EditCodiceArticolo, &QLineEdit::textChanged, this, plat::guarded([this] { EditCodiceArticoloChange(); }, this));
    connect(EditEstCod, &QLineEdit::textChanged, this, plat::guarded([this] { EditEstCodChange(); }, this));
    // Scrolling and state changes both lead to the same handler, which may therefore be told of
    // one row several times and has to recognise it.
    connect(&t.Righe().TableTesto, &plat::Dataset::afterScroll, this, plat::guarded([this] { EditNRigaChange(); }, this));
    connect(&t.Righe().TableTesto, &plat::Dataset::stateChanged, this, plat::guarded([this] { EditNRigaChange(); }, this));
    new TastiPrezzo(*this, EditPrezzo, [this](int k) { plat::runGuarded([this, k] { EditPrezzoKeyUp(k); }, this); });

    auto collega = [this](QPushButton* b, void (TFrameOrdFTestoEdit::*passo)()) {
        connect(b, &QPushButton::clicked, this, plat::guarded([this, passo] { (this->*passo)(); }, this));
    };
    collega(ButtonCodiceArticolo, &TFrameOrdFTestoEdit::ButtonCodiceArticoloClick);
    // The supplier's code button opens the same article choice as the article code button;
    // EditCodArtForn itself is only filled by the decoding.
    collega(ButtonCodArtForn, &TFrameOrdFTestoEdit::ButtonCodiceArticoloClick);
    collega(ButtonCodiceArticoloCliFor, &TFrameOrdFTestoEdit::ButtonCodiceArticolo2Click);
    collega(ButtonListino, &TFrameOrdFTestoEdit::ButtonListinoClick);
    collega(ButtonAnaMag, &TFrameOrdFTestoEdit::ButtonAnaMagClick);
    collega(ButtonFornAlt, &TFrameOrdFTestoEdit::ButtonFornAltClick);
    collega(ButtonStoricoArt, &TFrameOrdFTestoEdit::ButtonStoricoArtClick);
    collega(ButtonCodIVA, &TFrameOrdFTestoEdit::ButtonCodIVAClick);
}

// ---------------------------------------------------------------- the article hook

bool TFrameOrdFTestoEdit::AgganciaArticolo()
{
    if (!articolo_) return false;
    // Remembered before the row is filled, so it holds the last code tried even when the article
    // is not found. ButtonListinoClick passes it on to the price list.
    UltimoCodice = EditCodiceArticolo->text();
    return articolo_->CompilaRigaDaArticolo(EditCodiceArticolo->text(), EditEstCod->text());
}

// The three price sources answer false, meaning no price found, while typing has not been
// prepared.
bool TFrameOrdFTestoEdit::DaListino() { return prezzi_ && prezzi_->DaListino(); }
bool TFrameOrdFTestoEdit::DaMovMag() { return prezzi_ && prezzi_->DaMovMag(); }
bool TFrameOrdFTestoEdit::DaAnaMag(const TArticolo& a) { return prezzi_ && prezzi_->DaAnaMag(a); }

void TFrameOrdFTestoEdit::DecodificaCodArtForn()
{
    // Stopped first, so that a direct call does not leave a delayed one behind to repeat the same
    // decoding.
    if (TimerCodArtForn) TimerCodArtForn->Ferma();
    if (prezzi_) prezzi_->DecodificaCodArtForn();
}

void TFrameOrdFTestoEdit::VerificaAssegnaCodIva()
{
    if (articolo_) articolo_->VerificaAssegnaCodIva();
}

void TFrameOrdFTestoEdit::LiberaCodiceArticolo()
{
    if (articolo_) articolo_->LiberaCodiceArticolo();
}

void TFrameOrdFTestoEdit::AbilitaEditazioneArticolo(bool abilita)
{
    if (articolo_) articolo_->AbilitaEditazioneArticolo(abilita);
}

long double TFrameOrdFTestoEdit::PrezzoArticoloFascie(const QString& fascia, const QString& codice,
                                                      const QString& estensione, const QString& quantita,
                                                      const QString& agente)
{
    // Gives 0 when no article hook exists yet, which a caller cannot tell from a price of zero.
    return articolo_ ? articolo_->PrezzoArticoloFascie(fascia, codice, estensione, quantita, agente) : 0;
}

// ---------------------------------------------------------------- field events

void TFrameOrdFTestoEdit::EditCodiceArticoloChange()
{
    if (!testo_ || !campi_riga_) return;
    // The supplier's code shown belonged to the previous article. It is emptied at once, the wait
    // is stopped while the shared handler works, and only then started again for the new code.
    EditCodArtForn->clear();
    TimerCodArtForn->Ferma();
    campi_riga_->CambioCodiceArticolo(*articolo_, CodiceLiberato);
    TimerCodArtForn->Riavvia();
}

void TFrameOrdFTestoEdit::EditEstCodChange()
{
    // The timer is the last of the typing objects created, so its absence means that the
    // preparation has not got this far.
    if (!TimerCodArtForn) return;
    EditCodArtForn->clear();
    TimerCodArtForn->Riavvia();
}

void TFrameOrdFTestoEdit::EditNRigaChange()
{
    // A new row posted where it stood, or a row put into edit or posted
    // again, is still the current row: its freed code and its article's
    // lock stay as they are.
    const plat::MemTable& t = testo_->Righe().TableTesto;
    const bool nuova = t.state() == plat::Dataset::Insert;
    const plat::Dataset::Bookmark riga = nuova ? 0 : t.bookmark();
    // Three cases. Still inserting: same row if it was new before. Just posted: the new row has no
    // earlier bookmark, so the position decides, and a row inserted at 4 and posted at 4 is the
    // same. Otherwise the bookmarks must match: editing row 12 keeps it, moving from 12 to 15 does
    // not. A bookmark of 0 never matches.
    const bool stessa = nuova ? rigaNuova_
                              : rigaNuova_ ? t.recNo() == posizioneRiga_ : riga != 0 && riga == rigaCorrente_;
    // Recorded even when the row is the same: after a post the flag must drop and the bookmark be
    // taken, or the next move would still be compared by position.
    rigaNuova_ = nuova;
    rigaCorrente_ = riga;
    posizioneRiga_ = t.recNo();
    if (stessa) return;
    // A freed code holds for one row only. The shared handler is then told of the code with false,
    // so the new row starts with its own article lock.
    CodiceLiberato = false;
    if (campi_riga_ && articolo_) campi_riga_->CambioCodiceArticolo(*articolo_, false);
}

void TFrameOrdFTestoEdit::EditEstCodExit()
{
    if (campi_riga_) campi_riga_->UscitaEstensione();
}

void TFrameOrdFTestoEdit::GridTestoColExit(const QString& colonna)
{
    if (campi_riga_) campi_riga_->UscitaColonnaGriglia(colonna);
}

// ---------------------------------------------------------------- price keys and quantity

void TFrameOrdFTestoEdit::EditPrezzoKeyUp(int tasto)
{
    // F3 turns the discounted price into the unit price and asks for a further discount. F4 makes
    // the net price the unit price or, with no discount, prices the row again. Neither writes on
    // read-only or held rows.
    if (!testo_ || SolaLettura || testo_->RigheTrattenute) return;
    plat::MemTable& t = testo_->Righe().TableTesto;
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) return;
    const double prezzo = numeroRiga(t, "PREZZOUNITARIO");
    const double d = TPrezziFornitore::ScontoTotale(numeroRiga(t, "SCONTO"), numeroRiga(t, "SCONTO2"),
                                                    numeroRiga(t, "SCONTO3"));
    // With a price of 50 and a total discount of 20 the net is 50 - 50 * 20 / 100 = 40. F3 with an
    // extra of 5 then leaves price 40 and SCONTO 5; F4 leaves price 40 and three zeros.
    const double netto = prezzo - prezzo * d / 100.0;
    if (tasto == Qt::Key_F3) {
        // A zero or negative price has nothing to discount, so the question is not even asked.
        if (prezzo < 0.0000001) return;
        double extra = 0;
        // Asks again until the text is a number. Cancelling returns before the first write, so the
        // row stays as it was. A point is taken as a decimal comma: "2.5" is read as "2,5".
        for (QString r;;) {
            if (!InputQuery(QStringLiteral("Extra sconto"), QStringLiteral("Inserire lo sconto extra"), r, this)) return;
            r.replace(QLatin1Char('.'), QLatin1Char(','));
            if (plat::strToFloat(r.trimmed(), extra)) break;
        }
        if (!t.isEditing()) t.edit();
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(netto);
        t.fieldByName(QStringLiteral("SCONTO")).setValue(extra);
        // The old discounts are already inside the net price; leaving them in the row would apply
        // them twice.
        t.fieldByName(QStringLiteral("SCONTO2")).clear();
        t.fieldByName(QStringLiteral("SCONTO3")).clear();
        // F3 posts the row before the amount is worked out, while the F4 branch leaves it in edit.
        t.post();
        CalcolaImportoRiga();
        return;
    }
    if (tasto != Qt::Key_F4) return;
    // Totals up to 0.01 count as no discount. After F4 has zeroed the discounts, a second F4
    // therefore takes the other branch and asks the price sources.
    if (d > 0.01) {
        if (!t.isEditing()) t.edit();
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(netto);
        for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"}) t.fieldByName(QString::fromLatin1(c)).setValue(0);
    } else {
        // No discount to swap: the sources price the row again.
        TArticolo a;
        QString messaggio;
        bool trovato = false;
        // The article's own code wins; the second code is tried only when the first is empty. With
        // both empty nothing is looked up and no message appears.
        if (!EditCodiceArticolo->text().isEmpty()) {
            a.Codice = EditCodiceArticolo->text();
            a.Estensione = EditEstCod->text();
            trovato = ModuloDocumenti->DecodificaArticolo(a, messaggio);
        } else if (!EditCodiceArticoloCliFor->text().isEmpty()) {
            a.Codice2 = EditCodiceArticoloCliFor->text();
            trovato = ModuloDocumenti->DecodificaArticoloCod2(a, messaggio);
        }
        if (!trovato && !messaggio.isEmpty()) avviso(this, messaggio);
        if (trovato) prezzi_->Priorita(PrioritaPrezzoFornitore, a);
    }
    // Reached by both F4 branches, so the amount is worked out again even when no article was
    // found.
    CalcolaImportoRiga();
}

void TFrameOrdFTestoEdit::propostaFascia()
{
    plat::MemTable& t = testo_->Righe().TableTesto;
    // No band price is proposed when the quantity in figures is among the decoded fields, the
    // setting is off or the row has no article.
    if (CampiDecodifica.contains(QStringLiteral("QUANTITAINCIFRE")) ||
        !acceso(tabX(QStringLiteral("DocAbilitaFasceFornito"))) || EditCodiceArticolo->text().isEmpty())
        return;
    // Holds the unit price and then the three discounts, in the order of the column names used for
    // writing below.
    double v[4];
    try {
        // Only database errors are swallowed here; anything else goes up to the guard around the
        // quantity exit.
        prezzi_->PrezzoFascia(v);
    } catch (const plat::DbError&) {
        // A failed band procedure proposes nothing.
        return;
    }
    const double prezzo = numeroRiga(t, "PREZZOUNITARIO");
    if (!PropostaDaChiedere(v[0], prezzo)) return;
    const int decimali = testo_->Decimali.Decimali;
    if (plat::messageDlg(TestoPropostaPrezzo(EditCodiceArticolo->text(), EditEstCod->text(), v[0], v[1], v[2], v[3],
                                             EditQuantita->text(), decimali),
                         plat::MsgType::Warning, plat::mbYesNo, 0, this) != plat::mrYes)
        return;
    // Nothing is written before the user says yes. The amount is not worked out here, because
    // EditQuantitaExit goes on to the shared quantity step.
    if (!t.isEditing()) t.edit();
    const char* colonne[4] = {"PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3"};
    for (int i = 0; i < 4; ++i) t.fieldByName(QString::fromLatin1(colonne[i])).setValue(v[i]);
}

void TFrameOrdFTestoEdit::EditQuantitaExit()
{
    if (!testo_ || !campi_riga_ || testo_->Righe().TableTesto.isEmpty()) return;
    // Must come before the shared step: an accepted proposal changes the price and the discounts
    // from which the amount is computed.
    propostaFascia();
    // The sale unit and the amount.
    campi_riga_->UscitaQuantita();
}

// ---------------------------------------------------------------- look-ups

bool TFrameOrdFTestoEdit::senzaRighe()
{
    const plat::MemTable& t = testo_->Righe().TableTesto;
    // A first row still being inserted counts as a row even though the table is empty. True means
    // that the caller must stop, and the user has already been told.
    if (!t.isEmpty() || t.state() == plat::Dataset::Insert) return false;
    avviso(this, QStringLiteral("Inserire prima una riga"));
    return true;
}

bool TFrameOrdFTestoEdit::codiceBloccato() { return ArticoloBloccato(EditCodiceArticolo->readOnlySetting(), this); }

void TFrameOrdFTestoEdit::agganciaScelto(const QString& codice, const QString& estensione, const QVariant& codice2)
{
    plat::MemTable& t = testo_->Righe().TableTesto;
    {
        // Keeps the writes below from running EditCodiceArticoloChange as if the code had been
        // typed. The block ends with the braces, before AgganciaArticolo fills the row from the
        // code and extension now in the fields.
        const QSignalBlocker distacco(EditCodiceArticolo);
        if (!t.isEditing()) t.edit();
        EditCodiceArticolo->setFocus();
        t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(testoONull(estensione));
        // An invalid value leaves the second code of the row as it stands; only the look-up by
        // second code passes one.
        if (codice2.isValid()) t.fieldByName(QStringLiteral("CODICEARTICOLOCLIFOR")).setValue(codice2);
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
    }
    AgganciaArticolo();
}

void TFrameOrdFTestoEdit::ButtonCodiceArticoloClick()
{
    // The order matters: the tests that show a message come last, so a read-only page gives no
    // warning about missing rows.
    if (!testo_ || !ModuloDocumenti || SolaLettura || senzaRighe() || codiceBloccato()) return;
    std::map<QString, QVariant> v;
    if (!ScegliArticoloRegistro(*ModuloDocumenti, this, QStringLiteral("SettaPerRicerca"), EditCodiceArticolo->text(),
                                EditEstCod->text(), true, v))
        return;
    // A carton or a size grid of the model writes its own rows.
    if (assistenza_->AgganciaScelto(v)) return;
    agganciaScelto(v[QStringLiteral("CODICE")].toString(), v[QStringLiteral("ESTENSIONE")].toString(), QVariant());
    assistenza_->CercaEccArtCorrente();
}

void TFrameOrdFTestoEdit::ButtonCodiceArticolo2Click()
{
    if (!testo_ || !ModuloDocumenti || SolaLettura || senzaRighe()) return;
    std::map<QString, QVariant> v;
    if (!ScegliArticoloRegistro(*ModuloDocumenti, this, QStringLiteral("SettaPerRicerca"), QString(), QString(), false, v))
        return;
    // Tested after the choice here, so the register can be consulted on a locked row and only the
    // writing is refused.
    if (codiceBloccato()) return;
    agganciaScelto(v[QStringLiteral("CODICE")].toString(), v[QStringLiteral("ESTENSIONE")].toString(),
                   testoONull(v[QStringLiteral("CODICE2")].toString()));
}

void TFrameOrdFTestoEdit::ButtonAnaMagClick()
{
    if (!testo_ || !ModuloDocumenti) return;
    std::map<QString, QVariant> v;
    // The register opens on read-only or held rows too, but in the mode without return, and the
    // test after it keeps the row unchanged.
    const bool sola = SolaLettura || testo_->RigheTrattenute;
    if (!ScegliArticoloRegistro(*ModuloDocumenti, this,
                                sola ? QStringLiteral("ConsultazioneSenzaRitorna") : QStringLiteral("ConsultazioneConRitorna"),
                                EditCodiceArticolo->text(), EditEstCod->text(), false, v))
        return;
    if (sola || senzaRighe() || codiceBloccato()) return;
    // True means that the helper has already written the rows, so the plain hook must not run over
    // them.
    if (assistenza_->AgganciaScelto(v)) return;
    agganciaScelto(v[QStringLiteral("CODICE")].toString(), v[QStringLiteral("ESTENSIONE")].toString(), QVariant());
}

void TFrameOrdFTestoEdit::ButtonListinoClick()
{
    if (!testo_ || !ModuloDocumenti || SolaLettura || senzaRighe()) return;
    TListinoRiga s;
    s.Righe = &testo_->Righe();
    s.Modulo = ModuloDocumenti;
    s.Genitore = this;
    s.Codice = EditCodiceArticolo;
    s.Acquisto = true;
    s.UltimoCodice = UltimoCodice;
    s.Bloccato = [this] { return codiceBloccato(); };
    // The arguments are ignored: AgganciaArticolo reads the code and the extension from the
    // fields.
    s.Aggancia = [this](const QString&, const QString&) { return AgganciaArticolo(); };
    s.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    // Runs for the price list line chosen. When the setting and the supplier admit the net price,
    // it replaces the unit price and the discounts go to 0, since a net price already includes
    // them. A missing column reads as 0 or as empty text.
    s.Scelta = [this](const std::map<QString, QVariant>& riga) {
        auto valore = [&riga](const char* c) {
            const auto i = riga.find(QString::fromLatin1(c));
            return i == riga.end() ? QVariant() : i->second;
        };
        const double netto = valore("PRACQNETTO").toDouble();
        if (TPrezziFornitore::NettoDaListino(tabX(QStringLiteral("FornPrAcqNettoDaListino")), testo_->CodiceFornitore,
                                             valore("CODICEFORN").toString(), netto)) {
            plat::MemTable& t = testo_->Righe().TableTesto;
            if (!t.isEditing()) t.edit();
            t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(netto);
            for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"}) t.fieldByName(QString::fromLatin1(c)).setValue(0);
            CalcolaImportoRiga();
        }
    };
    ArticoloDaListinoRiga(s);
    // The supplier's code is decoded at once rather than after the wait, whether or not a line was
    // chosen.
    EditCodArtForn->clear();
    DecodificaCodArtForn();
}

void TFrameOrdFTestoEdit::ButtonFornAltClick()
{
    if (!testo_ || !ModuloDocumenti) return;
    plat::MemTable& t = testo_->Righe().TableTesto;
    const QString codice = CampoRigaCorrente(t, "CODICEARTICOLO");
    if (codice.isEmpty()) {
        avviso(this, QStringLiteral("Nessun articolo agganciato in questa riga"));
        return;
    }
    // The window gets the address of this local pointer. It is declared before the window, so it
    // outlives it.
    TDataModuleBase* magazzino = ModuloDocumenti->ModuloMagazzino;
    std::unique_ptr<TMagForm> w(TMagForm::CreateConModulo(&magazzino, this));
    if (!w->ConsultazioneFornAlt(codice, CampoRigaCorrente(t, "ESTENSIONECODICE"), testo_->CodiceFornitore)) return;
    // On read-only or held rows the suppliers can still be looked at, but the choice is dropped.
    if (w->showModal() != plat::mrOk || SolaLettura || testo_->RigheTrattenute) return;
    // Read while the window is still alive: the chosen supplier is the current row of its table. A
    // missing column or an empty table leaves the price alone, while a null price is written as 0.
    const plat::Field* f = w->MemTabFornAlt.findField(QStringLiteral("ULTIMO_PR_ACQ"));
    if (!f || w->MemTabFornAlt.isEmpty()) return;
    const double prezzo = f->isNull() ? 0.0 : f->asFloat();
    if (!t.isEditing()) t.edit();
    EditPrezzo->setFocus();
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
    CalcolaImportoRiga();
}

void TFrameOrdFTestoEdit::ButtonStoricoArtClick()
{
    if (!testo_ || !ModuloDocumenti) return;
    // The flag before the callback tells the history that the rows cannot be written, for
    // read-only and for held rows alike.
    PrezzoStoricoInRiga(testo_->Righe().TableTesto, *ModuloDocumenti, this, testo_->CodiceFornitore, true,
                        SolaLettura || testo_->RigheTrattenute, [this] { CalcolaImportoRiga(); });
}

void TFrameOrdFTestoEdit::ButtonCodIVAClick()
{
    if (!testo_ || !ModuloDocumenti || SolaLettura || senzaRighe()) return;
    ScegliCodIvaRiga(testo_->Righe().TableTesto, *ModuloDocumenti, EditCodIVA, ModuloDocumenti->Contesto(), true);
}

} // namespace warf
