// Print, preview, second print and article labels of the list page. Before
// a note is shown or printed it gets what the warehouse asks of it: the
// rows split by picked locations when it is to move, the administrative
// charge, the line's automatic movement; a print also wants the cartons
// when the company says so and the copies confirmed. A refusal says why
// and prints nothing.
#include "documents/transport_notes/editor/StampaDDT.h"

#include <QPushButton>
#include <QSpinBox>
#include <exception>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/trasporto/DatiTras.h"
#include "documents/transport_notes/commands/StEticPelliFarzo.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

QString ParametroCopieDDT(bool conVettore)
{
    return conVettore ? QStringLiteral("NCopieDDTV") : QStringLiteral("NCopieDDT");
}

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

QString testoModo(TDDTForm::TModoStampa modo)
{
    switch (modo) {
    case TDDTForm::TModoStampa::Visualizza: return QStringLiteral("Visualizza");
    case TDDTForm::TModoStampa::Stampa: return QStringLiteral("Stampa");
    case TDDTForm::TModoStampa::Stampa2: return QStringLiteral("Stampa2");
    }
    return QString();
}

// A setting switched on: not empty and not "0".
bool attiva(const QString& s)
{
    const QString t = s.trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

void nessunRecord()
{
    plat::messageDlg(QStringLiteral("Nessun record selezionato"), plat::MsgType::Confirmation, plat::mbOK);
}

// The first column of the first row of a read that sees what others
// committed (the dialogs write on their own); empty when there is no row
// or the value is null. Raises on a failed read.
QString leggi(TTabXForm* ctx, const QString& sql, const ParametriSql& parametri)
{
    TransazioneLettura t(&ctx->IBDatabase1);
    plat::Query q(&ctx->IBDatabase1, t.get());
    ImpostaIstruzione(q, sql, parametri);
    q.open();
    if (q.isEmpty() || q.field(0)->isNull()) return QString();
    return q.field(0)->asString().trimmed();
}

// True, after the message, when an outgoing note that is to move has rows
// of articles not split by their picked locations yet, where the warehouse
// keeps locations (a failed read refuses too).
bool splitMancante(TDDTForm& f, const QString& id, bool daMuovere)
{
    if (f.ModoCarico || !daMuovere) return false;
    TDataModuleLert* dm = f.ModuloDocumenti();
    if (!attiva(dm->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false))) return false;
    QString daSplittare;
    try {
        daSplittare = leggi(f.Contesto(),
                            QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND "
                                           "COALESCE(NUMERATA,0)=0 AND COALESCE(CODICEARTICOLO,'')<>''"),
                            {{QStringLiteral("ID"), id.toLongLong()}});
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return true;
    }
    if (daSplittare.toInt() == 0) return false;
    Errore(QStringLiteral("Si deve eseguire il duplica/splitta delle righe prima di poter scaricare il documento"));
    return true;
}

// Puts the call parameter back to the company's value when the print is
// over, however it ended.
class CopieRipristinate {
public:
    CopieRipristinate(TTabXForm* ctx, TDataModuleLert* dm, const QString& nome) : ctx_(ctx), dm_(dm), nome_(nome) {}
    ~CopieRipristinate()
    {
        try {
            ctx_->SetV(nome_, dm_->ValoreTabX(nome_, false));
        } catch (...) {
        }
    }
    CopieRipristinate(const CopieRipristinate&) = delete;
    CopieRipristinate& operator=(const CopieRipristinate&) = delete;

private:
    TTabXForm* ctx_;
    TDataModuleLert* dm_;
    QString nome_;
};

} // namespace

void TDDTForm::collegaStampa()
{
    TFrameDDTEdit1* l = FrameDDTEdit1_1;
    connect(l->ButtonVisualizza, &QPushButton::clicked, this, [this] { FrameDDTEdit1_1ButtonVisualizzaClick(); });
    connect(l->ButtonStampa, &QPushButton::clicked, this, [this] { FrameDDTEdit1_1ButtonStampaClick(); });
    if (l->ButtonStampa2) connect(l->ButtonStampa2, &QPushButton::clicked, this, [this] { FrameDDTEdit1_1ButtonStampa2Click(); });
    if (l->ButtonStampaEticArt)
        connect(l->ButtonStampaEticArt, &QPushButton::clicked, this, [this] { FrameDDTEdit1_1ButtonStampaEticArtClick(); });
}

bool TDDTForm::PreparazioneStampa(TModoStampa modo)
{
    if (ListaVuota()) {
        nessunRecord();
        return false;
    }
    const QString id = IdListaCorrente();
    // The flags of this note's line: a flag left by another note must not
    // decide whether this one moves.
    ValutaMovimentazioneAuto();
    auto movimentoAuto = [&] { return modo == TModoStampa::Visualizza ? MovSuVisualizza : MovSuStampa; };
    if (splitMancante(*this, id, movimentoAuto() && campoNota(QStringLiteral("SCARICATO")).toInt() < 1)) return false;
    if (!ModoCarico) CheckSpeseAmministrative();
    ValutaMovimentazioneAuto();
    if (movimentoAuto() && campoNota(QStringLiteral("SCARICATO")).toInt() < 1) {
        movimentoRiuscito_ = false;
        ScaricaMag(false);
        // The line wants the note moved before it is printed: when the
        // movement did not run (refused, or the library failed after its
        // message) the note is not printed as if it were.
        if (!movimentoRiuscito_) return false;
    }
    if (ListaVuota() || IdListaCorrente() != id) {
        if (!Posiziona(id.toLongLong())) {
            nessunRecord();
            return false;
        }
    }
    return true;
}

bool TDDTForm::ApriStampaDDT(TModoStampa modo, const QString& id, int copie)
{
    TDataModuleBase* cella = ModuloDocumenti();
    TRichiestaApertura r;
    r.SlotContesto = ModuloDocumenti()->SlotContesto;
    r.SlotModulo = &cella;
    r.Padre = this;
    r.Modo = testoModo(modo);
    r.Codice = id;
    r.Valori[QStringLiteral("Carico")] = ModoCarico;
    if (modo == TModoStampa::Stampa) r.Valori[QStringLiteral("NCopie")] = copie;
    if (modo == TModoStampa::Stampa2)
        r.Valori[QStringLiteral("Report")] = ModuloDocumenti()->ValoreTabX(QStringLiteral("ReportStampa2DDT"), false).trimmed();
    try {
        return ApriFinestra(Finestre::StampaDDT, r);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la stampa del documento"), testo(e)));
        return false;
    }
}

void TDDTForm::FrameDDTEdit1_1ButtonVisualizzaClick()
{
    if (!PreparazioneStampa(TModoStampa::Visualizza)) return;
    const QString id = IdListaCorrente();
    if (!ModoCarico && !ModuloDocumenti()->VerificaGruppiDDT(id)) return;
    CheckFotoNoteRighe(id);
    ApriStampaDDT(TModoStampa::Visualizza, id);
    AggiornaLista(id);
}

void TDDTForm::FrameDDTEdit1_1ButtonStampaClick()
{
    if (!PreparazioneStampa(TModoStampa::Stampa)) return;
    const QString id = IdListaCorrente();
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    auto colli = [&] {
        return leggi(ctx, QStringLiteral("SELECT COLLI FROM ") + checkedIdentifier(TabellaTestataDDT) + QStringLiteral(" WHERE ID = :ID"),
                     {{QStringLiteral("ID"), id.toLongLong()}})
            .toInt();
    };
    try {
        if (dm->ValoreTabX(QStringLiteral("ControlloColliStDDT"), false).trimmed() == QLatin1String("1") && colli() == 0) {
            Avviso(QStringLiteral("Attenzione: bisogna prima impostare il numero di colli"));
            IdDDTCorrente = id;
            bool ok = false;
            {
                TDatiTrasForm d(this, &cellaModulo_, id, TabellaTestataDDT, TabellaRigheDDT);
                d.ButtonOkStampa->hide();
                ok = d.showModal() == plat::mrOk;
            }
            if (ok) AggiornaLista(id);
            if (colli() == 0) return;
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (!ModoCarico && !dm->VerificaGruppiDDT(id)) return;
    const QString parametro = ParametroCopieDDT(!campoNota(QStringLiteral("VETTORE")).isEmpty());
    int copie = 0;
    {
        TConfStForm conferma(this);
        bool numero = false;
        const int proposte = ctx->GetV(parametro).trimmed().toInt(&numero);
        conferma.SpinNCopie->setValue(numero && proposte > 0 ? proposte : 1);
        if (conferma.showModal() != plat::mrOk) return;
        copie = conferma.SpinNCopie->value();
    }
    {
        // The copies chosen are this print's only.
        CopieRipristinate ripristino(ctx, dm, parametro);
        ctx->SetV(parametro, QString::number(copie));
        ApriStampaDDT(TModoStampa::Stampa, id, copie);
    }
    AggiornaLista(id);
}

void TDDTForm::FrameDDTEdit1_1ButtonStampa2Click()
{
    if (ListaVuota()) {
        nessunRecord();
        return;
    }
    const QString id = IdListaCorrente();
    TDataModuleLert* dm = ModuloDocumenti();
    // The split is still required before a movement, though this print
    // moves nothing itself.
    ValutaMovimentazioneAuto();
    if (splitMancante(*this, id, MovSuStampa && campoNota(QStringLiteral("SCARICATO")).toInt() < 1)) return;
    if (dm->ValoreTabX(QStringLiteral("ReportStampa2DDT"), false).trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessun report indicato per la stampa 2"), plat::MsgType::Confirmation, plat::mbOK);
        return;
    }
    if (!ModoCarico && !dm->VerificaGruppiDDT(id)) return;
    ApriStampaDDT(TModoStampa::Stampa2, id);
    AggiornaLista(id);
}

void TDDTForm::FrameDDTEdit1_1ButtonStampaEticArtClick()
{
    if (ListaVuota()) {
        nessunRecord();
        return;
    }
    const QString id = IdListaCorrente();
    bool pelli = false;
    if (ModoCarico) {
        try {
            pelli = leggi(Contesto(), QStringLiteral("SELECT MODELLOPERSONALIZZAZIONI FROM LINEE WHERE NOME = :NOME"),
                          {{QStringLiteral("NOME"), campoNota(QStringLiteral("LINEA"))}}) == QLatin1String("ZEPPOLINAKS");
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
            return;
        }
    }
    if (pelli) {
        TStEticPelliFarzoForm f(this, id.toLongLong(), ModuloDocumenti());
        f.showModal();
    } else {
        TDataModuleBase* cella = ModuloDocumenti();
        TRichiestaApertura r;
        r.SlotContesto = ModuloDocumenti()->SlotContesto;
        r.SlotModulo = &cella;
        r.Padre = this;
        r.Codice = id;
        r.Valori[QStringLiteral("Carico")] = ModoCarico;
        try {
            ApriFinestra(Finestre::EtichetteDocumento, r);
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno durante la stampa delle etichette"), testo(e)));
        }
    }
    AggiornaLista(id);
}

} // namespace warf
