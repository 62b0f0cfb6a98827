// The invoice print dialog around its runs: the printed mark, the outside
// synthesis of a filled session, what the dialog keeps when it closes, the
// regeneration guard of the electronic invoice, the dummy electronic
// invoice, the amount check of the KELV2012 synthesis, the customer's
// model, and the opener of the invoice editor.
#include <QCheckBox>
#include <QLibrary>
#include <QPushButton>
#include <QSpinBox>
#include <cstdint>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/LetturaStampa.h"
#include "printing/labels/EtichetteIndirizzi.h"
#include "printing/invoices/InsPasswordForm.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/TabelleStampaFatture.h"

namespace warf {

namespace {

QString uno(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

void TStFattureForm::SintetizzaFTChiamataEsterna()
{
    const QString libreria = tabX("DLLSintFatt"), funzione = tabX("FunzioneSintFatt");
    if (libreria.isEmpty() || funzione.isEmpty()) return;
    QLibrary l(libreria);
    if (!l.load()) {
        Errore(QStringLiteral("Non trovato il file ") + libreria);
        return;
    }
    using TSintesi = void (*)(int32_t, int32_t, int32_t, const char*, const char*);
    auto f = reinterpret_cast<TSintesi>(l.resolve(funzione.toLatin1().constData()));
    if (!f) {
        Errore(QStringLiteral("Non trovata funzione ") + funzione + QStringLiteral(" nel file ") + libreria);
        l.unload();
        return;
    }
    const QByteArray testate = TabellaStFTTestate().name.toLatin1(), righe = TabellaStFTRighe().name.toLatin1();
    const QString errore = QStringLiteral("Errore nell'accesso alla DLL esterna per la sintesi delle fatture");
    try {
        f(int32_t(Contesto()->GetNumUser()), int32_t(EditRighePerPag->value()), int32_t(CodiceSessione.toLongLong()),
          testate.constData(), righe.constData());
    } catch (const std::exception& e) {
        const QString testo = QString::fromLocal8Bit(e.what()).trimmed();
        Errore(testo.isEmpty() ? errore : errore + QStringLiteral("\n\n") + testo);
    } catch (...) {
        Errore(errore);
    }
    if (!l.unload() && l.isLoaded()) Errore(QStringLiteral("Errore interno nella DLL esterna per la sintesi delle fatture"));
}

void TStFattureForm::FormClose()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    // Each write reports its own failure; the others still go.
    if (tabX("AbilitaSerialiVirtuali") == QLatin1String("1") && tabX("TipoBarcode") == QLatin1String("BAG"))
        ctx->SettaValoreTabX(Acquisto ? QStringLiteral("RaggruppaArticoliStFTCar") : QStringLiteral("RaggruppaArticoliStFT"),
                             uno(CheckRaggruppaArticoli), false);
    auto righePerPagina = [&] {
        const QString righe = QString::number(EditRighePerPag->value());
        if (tabX("SalvaNRigheReport") == QLatin1String("qorvine")) ctx->ScriviParametroQorvine(ctx->Ditta, chiaveRighePerPagina(), righe);
        else dm->SettaValoreTabX(chiaveRighePerPagina(), righe, true);
    };
    if (Acquisto) {
        righePerPagina();
        dm->SettaValoreTabX(QStringLiteral("MettiPrezziFCAR"), uno(CheckMettiPrezzi), true);
        dm->SettaValoreTabX(QStringLiteral("NascondiScontiFCAR"), uno(CheckNascondiSconti), true);
        dm->SettaValoreTabX(QStringLiteral("NascondiIntestazioneFCAR"), uno(CheckNascondiIntestazione), true);
    } else {
        dm->SettaValoreTabX(QStringLiteral("NascondiIntestazioneFATT"), uno(CheckNascondiIntestazione), true);
        righePerPagina();
        if (!CheckGeneraFTElettronica->isHidden())
            ctx->SettaValoreTabX(QStringLiteral("GeneraFTElettronica"), uno(CheckGeneraFTElettronica), true);
    }
    Etichette->SalvaTipoEtichetta();
}

void TStFattureForm::onClose(plat::CloseAction& action)
{
    Q_UNUSED(action);
    FormClose();
}

void TStFattureForm::CheckRigeneraFTElettronicaClick()
{
    if (!CheckRigeneraFTElettronica->isChecked()) return;
    if (!CheckGeneraFTElettronica->isChecked()) {
        CheckRigeneraFTElettronica->setChecked(false);
        Avviso(QStringLiteral("La generazione della fattura elettronica deve prima essere abilitata"));
        return;
    }
    TTabXForm* ctx = Contesto();
    const QString nome = ctx->GetNomeUser();
    // A user whose empty password is accepted has none.
    bool senzaPassword = true;
    try {
        senzaPassword = ctx->VerificaPasswordUser(nome, QString());
    } catch (const std::exception&) {
        senzaPassword = true;
    }
    if (senzaPassword) {
        CheckRigeneraFTElettronica->setChecked(false);
        Avviso(QStringLiteral("Le credenziali di accesso dell'utente non prevedono l'uso della password.") + QLatin1Char('\n') +
               QStringLiteral("Non sarà pertanto possibile effettuare la sovrascrittura"));
        return;
    }
    TInsPasswordForm f(this);
    if (f.showModal() != plat::mrOk) {
        f.PrendiPassword().fill(QChar(0));
        CheckRigeneraFTElettronica->setChecked(false);
        return;
    }
    // Checked against the user store now; the typed text is kept nowhere.
    QString digitata = f.PrendiPassword();
    bool valida = false;
    try {
        valida = ctx->VerificaPasswordUser(nome, digitata);
    } catch (const std::exception&) {
        valida = false;
    }
    digitata.fill(QChar(0));
    digitata.clear();
    if (!valida) {
        CheckRigeneraFTElettronica->setChecked(false);
        Errore(QStringLiteral("Password non valida"));
    }
}

bool TStFattureForm::GestisciFTElettronicaFittizia()
{
    TTabXForm* ctx = Contesto();
    const qint64 id = IdDocumento.toLongLong();
    bool giaElaborata = false;
    LeggiRiga(ctx->IBDatabase1,
              QStringLiteral("SELECT PROGRESSIVOFTELETTRONICA, STATUSGENINVFTELETTRONICA FROM FATTURE WHERE ID = :ID"),
              {{QStringLiteral("ID"), id}}, [&](const plat::Statement& s) {
                  giaElaborata = !s.fieldByName(QStringLiteral("PROGRESSIVOFTELETTRONICA")).isNull() ||
                                 !TestoCampo(s, "STATUSGENINVFTELETTRONICA").isEmpty();
              });
    if (giaElaborata) {
        Avviso(QStringLiteral("Generazione fittizia non consentita: il documento presenta già degli elementi di fatturazione "
                              "elettronica"));
        return false;
    }
    try {
        PreparaGeneratoreFTElettronica(ctx);
        // Only while the invoice is still without them: a second user who
        // got here at the same moment finds the row taken.
        EseguiInTransazione(ctx->IBDatabase1, [&](plat::Statement& st) {
            st.setSql(QStringLiteral(
                "UPDATE FATTURE SET PROGRESSIVOFTELETTRONICA = GEN_ID(PROGRESSIVOFTELETTRONICACOUNTER, 1), "
                "OPFATTURAELETTRONICA = :U, STATUSGENINVFTELETTRONICA = 'FT_INVIATA', OPTRASMFTELETTRONICA = :U, "
                "LIVELLORIPETIZIONEEXPXML = COALESCE(LIVELLORIPETIZIONEEXPXML, 0) + 1, NOMEFILERICHDAPORTALEFTEL = 'FITTIZIA', "
                "ZIPTRASMAPORTALEFTELETTRONICA = 'FITTIZIA', ARCHIVEIDASSEGNDAPORTALEFTEL = NULL WHERE ID = :ID AND "
                "PROGRESSIVOFTELETTRONICA IS NULL AND COALESCE(TRIM(STATUSGENINVFTELETTRONICA), '') = ''"));
            st.setParam(QStringLiteral("U"), ctx->GetNumUser());
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
            giaElaborata = st.rowsAffected() != 1;
        });
    } catch (const plat::DbError& e) {
        if (!e.isLockConflict()) {
            Errore(QStringLiteral("Generazione fittizia fallita") + QLatin1Char('\n') + e.text());
            return false;
        }
        giaElaborata = true;
    } catch (const std::exception&) {
        Errore(QStringLiteral("Generazione fittizia fallita") + QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
        return false;
    }
    if (giaElaborata) {
        Avviso(QStringLiteral("Generazione fittizia non consentita: il documento presenta già degli elementi di fatturazione "
                              "elettronica"));
        return false;
    }
    if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commitRetaining();
    return true;
}

bool TStFattureForm::CheckDiscrepanzeImporti()
{
    QStringList parti;
    ComponiSqlSintesiKelv2012(parti);
    // The product in double precision: the scales of price, quantity and
    // three discounts together overflow an exact numeric.
    // The synthesis without its order.
    if (!parti.isEmpty() && parti.last().startsWith(QLatin1String("ORDER BY"))) parti.removeLast();
    const QString sql =
        QStringLiteral("SELECT COUNT(*) AS N FROM (SELECT DISTINCT S.CODICEARTICOLO, S.PREZZOUNITARIO, S.QUANTITA, S.SCONTO, "
                       "S.SCONTO2, S.SCONTO3, S.IMPORTO, CAST(CAST(S.PREZZOUNITARIO AS DOUBLE PRECISION) * S.QUANTITA "
                       "* (100 - COALESCE(S.SCONTO, 0)) / 100 * (100 - COALESCE(S.SCONTO2, 0)) / 100 "
                       "* (100 - COALESCE(S.SCONTO3, 0)) / 100 AS DECIMAL(18,3)) AS CALCOLATO "
                       "FROM (") +
        parti.join(QLatin1Char(' ')) +
        QStringLiteral(") S WHERE COALESCE(S.PREZZOUNITARIO, 0) <> 0) D WHERE COALESCE(D.IMPORTO, 0) <> COALESCE(D.CALCOLATO, 0)");
    const QVariantMap r = LeggiRiga(Contesto(), sql, {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    return r.value(QStringLiteral("N")).toInt() > 0;
}

void TStFattureForm::CheckModelloPersonalizzazioniCliente(const QString& linea, const QString& tipoDocumento, const QString& cliente)
{
    const QVariantMap c = LeggiRiga(Contesto(), QStringLiteral("SELECT NOTE FROM CLIENTI WHERE CODICE = :C"),
                                    {{QStringLiteral("C"), cliente}});
    if (c.isEmpty()) return;
    QString modello;
    if (ModuloDocumenti()->EstraiModelloPersDaNoteCli(c.value(QStringLiteral("NOTE")).toString(), linea, tipoDocumento, modello) &&
        !modello.isEmpty())
        ModelloPersonalizzazione = modello;
}

// ---------------------------------------------------------------- opener

void RegistraStampaFatture()
{
    RegistraApertura(Finestre::StFatture, [](TRichiestaApertura& r) {
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) throw std::runtime_error("modulo documenti mancante");
        const bool acquisto = r.Valori.count(QStringLiteral("Acquisto")) && r.Valori[QStringLiteral("Acquisto")].toBool();
        TStFattureForm f(r.Padre, acquisto, r.Codice, dm);
        r.Valori[QStringLiteral("ModelloPersonalizzazione")] = f.ModelloPersonalizzazione;
        r.Valori[QStringLiteral("DiscrepanzeImporti")] = f.DiscrepanzeImporti;
        if (r.PrimaDiMostrare) r.PrimaDiMostrare(r);
        if (r.Modo == QLatin1String("Stampa")) {
            f.SenzaFTElettronica = true;
            if (r.Valori.count(QStringLiteral("NCopie"))) {
                bool ok = false;
                const int n = r.Valori[QStringLiteral("NCopie")].toString().trimmed().toInt(&ok);
                f.NumeroCopie = ok ? n : 1;
            }
            f.ButtonStampa->click();
        } else {
            f.ModoInterattivo = true;
            f.showModal();
        }
        r.Valori[QStringLiteral("FTElettronicaElaborata")] = f.FTElettronicaElaborata;
        r.Scelto = true;
    });
}

} // namespace warf
