// Vehicles and their work, lots, cost deviations, attachments and production of a note.
#include "documents/transport_notes/editor/VeicoliDDT.h"

#include <QComboBox>
#include <QPushButton>
#include <exception>
#include <stdexcept>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lookup/PartiDDT.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/list/FrameDDTRicerche.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QString testoEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }

QString testoCampo(plat::Query& q, const char* nome)
{
    const auto& f = q.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString().trimmed();
}

} // namespace

void TDDTForm::collegaVeicoli()
{
    TFrameDDTEdit1* l = FrameDDTEdit1_1;
    for (QPushButton* p : {l->ButtonProduzione, l->ButtonEmittDest, l->ButtonAllegati})
        if (p) disconnect(p, &QPushButton::clicked, this, nullptr);
    connect(l->ButtonProduzione, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTEdit1_1ButtonProduzioneClick(); }, this));
    connect(l->ButtonEmittDest, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTEdit1_1ButtonEmittDestClick(); }, this));
    connect(l->ButtonAllegati, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTEdit1_1ButtonAllegatiClick(); }, this));
}

// ---------------------------------------------------------------- attachments

void TDDTForm::FrameDDTEdit1_1ButtonAllegatiClick()
{
    const QString id = ListaVuota() ? QString() : IdListaCorrente();
    FrameDDTEdit1_1->TimerAllegatiTimer();
    if (FormAllegati) FormAllegati->showModal();
    AggiornaLista(id);
}

// ---------------------------------------------------------------- production

void TDDTForm::FrameDDTEdit1_1ButtonProduzioneClick()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    const QString id = IdListaCorrente();
    TTabXForm* ctx = Contesto();
    QString linea, tipo, magazzino;
    try {
        TransazionePropria t(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, &t.tr);
        ImpostaIstruzione(q, ModoCarico ? QStringLiteral("SELECT LINEA FROM DDTCAR WHERE ID = :ID")
                                        : QStringLiteral("SELECT LINEA FROM DDT WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        if (q.isEmpty()) {
            Avviso(QStringLiteral("Nessun record selezionato"));
            return;
        }
        linea = testoCampo(q, "LINEA");
        q.close();
        ImpostaIstruzione(q, QStringLiteral("SELECT ABILITAPRODUZIONI, TIPO, MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :LINEA"),
                          {{QStringLiteral("LINEA"), linea}});
        q.open();
        const bool abilitata = !q.isEmpty() && !q.fieldByName(QStringLiteral("ABILITAPRODUZIONI")).isNull() &&
                               q.fieldByName(QStringLiteral("ABILITAPRODUZIONI")).asInteger() != 0;
        if (!q.isEmpty()) {
            tipo = testoCampo(q, "TIPO");
            magazzino = testoCampo(q, "MAGAZZINOCOLLEGATO");
        }
        q.close();
        if (!abilitata) {
            Avviso(QStringLiteral("Linea non abilitata alla produzione, si prega di settare l'apposito check nella "
                                  "schermata linee"));
            return;
        }
        ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) FROM STOPRODUZ WHERE IDDOC = :ID AND LINEADOC = :LINEA"),
                          {{QStringLiteral("ID"), id.toLongLong()}, {QStringLiteral("LINEA"), linea}});
        q.open();
        const int lanci = q.field(0)->asInteger();
        q.close();
        if (lanci > 0) {
            Avviso(QStringLiteral("Produzione già effettuata"));
            return;
        }
        if (ModuloDocumenti()->ValoreTabX(QStringLiteral("AbilitaSerialiKit"), false) == QLatin1String("2")) {
            // Case-insensitive containment of the production tags.
            ImpostaIstruzione(q,
                              ModoCarico ? QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID "
                                                          "AND (NOTE CONTAINING :ART OR NOTE CONTAINING :FIN)")
                                         : QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID "
                                                          "AND (NOTE CONTAINING :ART OR NOTE CONTAINING :FIN)"),
                              {{QStringLiteral("ID"), id.toLongLong()},
                               {QStringLiteral("ART"), QStringLiteral("<ART:")},
                               {QStringLiteral("FIN"), QStringLiteral("<FIN:")}});
            q.open();
            const int taggate = q.field(0)->asInteger();
            q.close();
            if (taggate == 0) {
                Avviso(QStringLiteral("Documento non pronto per la produzione"));
                return;
            }
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testoEccezione(e)));
        return;
    }
    IdDDTCorrente = id;
    bool lanciata = false;
    try {
        TDataModuleBase* cella = ModuloDocumenti();
        TRichiestaApertura r;
        r.SlotContesto = ModuloDocumenti()->SlotContesto;
        r.SlotModulo = &cella;
        r.Padre = this;
        r.Modo = QStringLiteral("RibaltaComanda");
        r.Codice = id;
        r.Valori[QStringLiteral("Tipo")] = tipo;
        r.Valori[QStringLiteral("Magazzino")] = magazzino;
        r.Valori[QStringLiteral("Carico")] = ModoCarico;
        if (!ApriFinestra(Finestre::Produz, r)) return;
        if (!r.Esito) throw std::runtime_error("Errore durante il ribaltamento comanda");
        lanciata = true;
    } catch (const std::exception& e) {
        Errore(testoEccezione(e));
    }
    if (lanciata) FrameDDTEdit1_1ButtonAggiornaClick();
}

// ---------------------------------------------------------------- sender and recipient filter

void TDDTForm::FrameDDTEdit1_1ButtonEmittDestClick()
{
    QString linea = FrameDDTEdit1_1->ComboLinea ? FrameDDTEdit1_1->ComboLinea->currentText().trimmed() : QString();
    // The list may show every line: the current note then tells.
    if (linea.isEmpty() && !ListaVuota()) linea = testoCampo(QueryLista, "LINEA");
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("E' necessario specificare una linea"));
        return;
    }
    TDataModuleLert* dm = ModuloDocumenti();
    TDataModuleLert* cella = dm;
    QString codice;
    if (ModoCarico) {
        TRDestinatariDDTForm f(this, &cella, linea);
        if (!f.exec()) return;
        codice = f.CodiceScelto();
        FrameDDTRicerche1->FiltroDestinatario = codice;
    } else {
        TREmittentiDDTForm f(this, &cella, linea);
        if (!f.exec()) return;
        codice = f.CodiceScelto();
        FrameDDTRicerche1->FiltroEmittente = codice;
    }
    // As the search page's "Attiva selezione" does, also while the page is not shown.
    AttivaSelezioneClick();
}

} // namespace warf
