#include "reorder/window/OrdiniRiordino.h"

#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/rows/ScritturaOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kDaOrdinare = QStringLiteral("WHERE (A.BLOCCATO = '0') AND (A.CODICEFORNITORE IS NOT NULL) "
                                           "AND (ABS(COALESCE(A.PROPOSTARIORDINO, 0)) > 0)");

QString testo(const plat::Statement& s, const char* nome)
{
    const plat::Value v = s.fieldByName(QString::fromLatin1(nome));
    return v.isNull() ? QString() : v.asString().trimmed();
}
double numero(const plat::Statement& s, const char* nome)
{
    const plat::Value v = s.fieldByName(QString::fromLatin1(nome));
    return v.isNull() ? 0.0 : v.asFloat();
}

struct TProposta {
    QString Fornitore;
    TRigaScritturaOrdF Riga;
    double PrezzoListinoFornitore = 0, PrezzoAcquistoNetto = 0, Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;
};

// The supplier's header data; only the code when the supplier is not there.
// `s` is kept for the run: its preparation serves every order.
TFornitoreOrdF LeggiFornitore(plat::Statement& s, const QString& codice)
{
    TFornitoreOrdF f;
    f.Codice = codice;
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT RAGSOC, INDIRIZZO, CAP, CITTA, PROVINCIA, NAZIONE, CODICEPAGAMENTO, DRAGSOC1, "
                                     "DINDIRIZZO1, DCAP1, DCITTA1, DPROVINCIA1, DNAZIONE1 FROM FORNITO WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    s.execQuery();
    if (!s.eof()) {
        f.RagSoc = testo(s, "RAGSOC");
        f.Indirizzo = testo(s, "INDIRIZZO");
        f.Cap = testo(s, "CAP");
        f.Citta = testo(s, "CITTA");
        f.Provincia = testo(s, "PROVINCIA");
        f.Nazione = testo(s, "NAZIONE");
        f.Pagamento = testo(s, "CODICEPAGAMENTO");
        f.DRagSoc1 = testo(s, "DRAGSOC1");
        f.DIndirizzo1 = testo(s, "DINDIRIZZO1");
        f.DCap1 = testo(s, "DCAP1");
        f.DCitta1 = testo(s, "DCITTA1");
        f.DProvincia1 = testo(s, "DPROVINCIA1");
        f.DNazione1 = testo(s, "DNAZIONE1");
    }
    s.close();
    return f;
}

} // namespace

int PrioritaOrdF(const QString& valore, int predefinita)
{
    bool ok = false;
    const int n = valore.trimmed().toInt(&ok);
    return ok ? n : predefinita;
}

bool DaListino(plat::Statement& s, const QString& fornitore, const QString& codice, const QString& estensione,
               const QString& codiceCliFor, double& prezzo, double& sconto1, double& sconto2, double& sconto3)
{
    // One text for every row, so that its preparation serves the whole run.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT COALESCE(PRACQNETTO, 0) AS PRACQNETTO, COALESCE(PRLISTINO, 0) AS PRLISTINO, "
                                     "SCONTO1, SCONTO2, SCONTO3 FROM LISTINO WHERE CODICEFORN = :F AND CODICE = :C "
                                     "AND COALESCE(CODICEART2, '') = :C2 AND ESTENSIONE IS NOT DISTINCT FROM :E ORDER BY ID"),
                      {{QStringLiteral("F"), fornitore},
                       {QStringLiteral("C"), codice},
                       {QStringLiteral("C2"), codiceCliFor},
                       {QStringLiteral("E"), estensione.isEmpty() ? QVariant() : QVariant(estensione)}});
    s.execQuery();
    bool trovato = false;
    if (!s.eof()) {
        if (const double l = numero(s, "PRLISTINO"); l != 0) {
            prezzo = l;
            sconto1 = numero(s, "SCONTO1");
            sconto2 = numero(s, "SCONTO2");
            sconto3 = numero(s, "SCONTO3");
            trovato = true;
        } else if (const double n = numero(s, "PRACQNETTO"); n != 0) {
            prezzo = n;
            trovato = true;
        }
    }
    s.close();
    return trovato;
}

bool DaMovMag(plat::Statement& s, const QString& fornitore, const QString& codice, const QString& estensione,
              const QDate& dal, double& prezzo)
{
    ParametriSql p{{QStringLiteral("F"), fornitore},
                   {QStringLiteral("C"), codice},
                   {QStringLiteral("E"), estensione.isEmpty() ? QVariant() : QVariant(estensione)}};
    QString sql = QStringLiteral("SELECT FIRST 1 PREZZO FROM MOVMAG WHERE CODICEFORNITORE = :F AND CODICEARTICOLO = :C AND "
                                 "ESTENSIONECODICEART IS NOT DISTINCT FROM :E");
    if (dal.isValid()) {
        sql += QStringLiteral(" AND DATA >= :DAL");
        p.emplace_back(QStringLiteral("DAL"), dal);
    }
    sql += QStringLiteral(" AND PREZZO > 0 AND CAUSALE IN (SELECT CODICE FROM CAUMAG1 WHERE PERSONA = 'F') "
                          "ORDER BY DATA DESC, ID DESC");
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
    const bool trovato = !s.eof();
    if (trovato) prezzo = numero(s, "PREZZO");
    s.close();
    return trovato;
}

TOrdiniRiordino::TOrdiniRiordino(TDataModuleWarf& dm, QWidget* finestra) : dm_(dm), finestra_(finestra) {}

int TOrdiniRiordino::Crea(const TOpzioniOrdiniRiordino& opzioni)
{
    TTabXForm* ctx = dm_.Contesto();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction& tr = ctx->IBTransaction1;
    auto conta = [&](const QString& condizione) {
        tr.startIfNeeded();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM RIORDIN A ") + condizione);
        s.execQuery();
        const qint64 n = s.field(0).asInteger();
        s.close();
        return n;
    };
    try {
        if (conta(QString()) == 0) {
            Avviso(QStringLiteral("La tabella è vuota"));
            return 0;
        }
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno\n") + QString::fromUtf8(e.what()));
        return 0;
    }
    const QString linea = dm_.ValoreTabX(QStringLiteral("LineaRiordOrdF"), false).trimmed();
    const QString tipoDoc = dm_.ValoreTabX(QStringLiteral("TipoDocRiordOrdF"), false).trimmed();
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: è necessario impostare una linea ordini fornitori nella quale verranno "
                              "creati gli ordini"));
        return 0;
    }
    if (tipoDoc.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: è necessario impostare un tipo documento ordini fornitori nella quale "
                              "verranno creati gli ordini"));
        return 0;
    }
    const QString preselezionato = opzioni.FornitorePreselezionato.trimmed();
    if (opzioni.Preselezionato && preselezionato.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: nessun fornitore preselezionato. Calcolare un'interrogazione con un "
                              "fornitore prima di creare gli ordini per il fornitore preselezionato"));
        return 0;
    }
    if (plat::messageDlg(QStringLiteral("Creare gli ordini?"), plat::MsgType::Confirmation, plat::mbYesNo, 0,
                         finestra_) != plat::mrYes)
        return 0;

    std::unique_ptr<TInfoElabForm> info;
    if (finestra_) {
        info = std::make_unique<TInfoElabForm>(finestra_);
        info->Label1->setText(QStringLiteral("Inizializzazione elaborazione"));
        info->show();
        TInfoElabForm::ElaboraEventi();
    }
    auto chiudi = [&info] {
        if (info) info->hide();
    };

    // Every proposal to order, read before anything is written.
    std::vector<TProposta> proposte;
    try {
        const qint64 totale = conta(kDaOrdinare);
        if (totale == 0) {
            chiudi();
            Avviso(QStringLiteral("Attenzione: nessun ordine da creare con i dati ottenuti"));
            return 0;
        }
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT A.CODICEFORNITORE, A.CODICE, A.ESTENSIONECODICE, A.CODICEARTICOLO2, "
                                "A.DESCRIZIONE, A.PROPOSTARIORDINO, B.UDM, B.PREZZOLISTINOFORNITORE, "
                                "B.PREZZOACQUISTONETTO, B.SCONTO1, B.SCONTO2, B.SCONTO3, B.CODIVA FROM RIORDIN A "
                                "LEFT JOIN ANAMAG B ON A.CODICE = B.CODICE AND COALESCE(A.ESTENSIONECODICE, 0) = "
                                "COALESCE(B.ESTENSIONE, 0) ") +
                 kDaOrdinare + QStringLiteral(" ORDER BY A.CODICEFORNITORE, A.CODICE, A.ESTENSIONECODICE"));
        s.execQuery();
        for (; !s.eof(); s.next()) {
            TProposta p;
            p.Fornitore = testo(s, "CODICEFORNITORE");
            p.Riga.Codice = testo(s, "CODICE");
            p.Riga.Estensione = testo(s, "ESTENSIONECODICE");
            p.Riga.CodiceCliFor = testo(s, "CODICEARTICOLO2");
            p.Riga.Descrizione = testo(s, "DESCRIZIONE");
            p.Riga.Udm = testo(s, "UDM");
            if (const plat::Value v = s.fieldByName(QStringLiteral("CODIVA")); !v.isNull()) p.Riga.CodIva = v.asInteger();
            p.Riga.Quantita = numero(s, "PROPOSTARIORDINO");
            p.PrezzoListinoFornitore = numero(s, "PREZZOLISTINOFORNITORE");
            p.PrezzoAcquistoNetto = numero(s, "PREZZOACQUISTONETTO");
            p.Sconto1 = numero(s, "SCONTO1");
            p.Sconto2 = numero(s, "SCONTO2");
            p.Sconto3 = numero(s, "SCONTO3");
            proposte.push_back(std::move(p));
        }
        s.close();
    } catch (const std::exception& e) {
        chiudi();
        Errore(QStringLiteral("Errore interno\n") + QString::fromUtf8(e.what()));
        return 0;
    }

    const int priorita[3] = {PrioritaOrdF(dm_.ValoreTabX(QStringLiteral("AggancioOrdFPriorita1"), false), 0),
                             PrioritaOrdF(dm_.ValoreTabX(QStringLiteral("AggancioOrdFPriorita2"), false), 1),
                             PrioritaOrdF(dm_.ValoreTabX(QStringLiteral("AggancioOrdFPriorita3"), false), 2)};
    bool giorniOk = false;
    const int giorni = dm_.ValoreTabX(QStringLiteral("AggancioOrdFValiditaData"), false).trimmed().toInt(&giorniOk);
    const QDate dal = giorniOk ? opzioni.Oggi.addDays(-giorni) : QDate();
    const bool codiceDaListino =
        opzioni.CodiceDaListino && dm_.ValoreTabX(QStringLiteral("RiordinoCodRiport"), false) == QLatin1String("1");
    const QString porto = dm_.ValoreTabX(QStringLiteral("PortoRiordOrdF"), false);
    const bool listino = ctx->IBDatabase2.connected();

    std::unique_ptr<TDataModuleLert> lert;
    try {
        lert = std::make_unique<TDataModuleLert>(dm_.SlotContesto);
    } catch (const std::exception& e) {
        chiudi();
        Errore(QStringLiteral("Errore interno\n") + QString::fromUtf8(e.what()));
        return 0;
    }
    if (info) info->Label1->setText(QStringLiteral("Creazione ordini"));

    // One transaction for the run, committed once at its end: read
    // committed, so that the numbering sees the run's own headers and
    // everything others committed; the line stays held for numbering until
    // that commit. Each order is a part of it, undone alone when it cannot
    // be stored whole; the orders stored before it stay.
    TTenutaNumerazione tenuta(*lert, TTenutaNumerazione::Fine::Sempre);
    std::unique_ptr<plat::Transaction> corsa;
    // The price sources' statements, prepared once for the run; the price
    // list read on a fresh view of it, which others may be changing.
    std::unique_ptr<plat::Statement> daListino, daMovMag, codiceListino, fornitore;
    std::unique_ptr<TScritturaOrdiniFornitore> scrittura;
    try {
        corsa = AvviaTransazioneReadCommitted(db);
        scrittura = std::make_unique<TScritturaOrdiniFornitore>(*lert, *corsa);
        daMovMag = std::make_unique<plat::Statement>(&db, corsa.get());
        fornitore = std::make_unique<plat::Statement>(&db, corsa.get());
        if (listino) {
            if (ctx->IBTransaction2.inTransaction()) ctx->IBTransaction2.commit();
            ctx->IBTransaction2.start();
            daListino = std::make_unique<plat::Statement>(&ctx->IBDatabase2, &ctx->IBTransaction2);
            codiceListino = std::make_unique<plat::Statement>(&ctx->IBDatabase2, &ctx->IBTransaction2);
        }
    } catch (const std::exception& e) {
        chiudi();
        Errore(QStringLiteral("Errore interno\n") + QString::fromUtf8(e.what()));
        return 0;
    }

    int creati = 0;
    // The message of the failure that ended the run, shown after the commit.
    QString errore;
    bool annullato = false;
    size_t i = 0;
    while (i < proposte.size()) {
        const QString codiceFornitore = opzioni.Preselezionato ? preselezionato : proposte[i].Fornitore;
        plat::Savepoint ordineIntero(*corsa, QStringLiteral("ORDINE_RIORDINO"));
        qint64 nuovo = 0;
        try {
            lert->InsertOrdF(*corsa, linea, opzioni.Oggi, tipoDoc, nuovo);
        } catch (const std::exception& e) {
            errore = QStringLiteral("Errore interno: impossibile inserire un nuovo record\r\n") + QString::fromUtf8(e.what());
            break;
        }
        const QString id = QString::number(nuovo);
        TOrdineScritturaOrdF ordine;
        ordine.Porto = porto;
        try {
            ordine.Fornitore = LeggiFornitore(*fornitore, codiceFornitore);
            for (; i < proposte.size() && (opzioni.Preselezionato || proposte[i].Fornitore == codiceFornitore); ++i) {
                const TProposta& p = proposte[i];
                TRigaScritturaOrdF r = p.Riga;
                if (codiceDaListino) {
                    r.CodiceCliFor.clear();
                    if (listino) {
                        plat::Statement& s = *codiceListino;
                        ImpostaIstruzione(s,
                                          QStringLiteral("SELECT FIRST 1 CODICEART2 FROM LISTINO WHERE CODICEFORN = :F "
                                                         "AND CODICE = :C AND COALESCE(ESTENSIONE, '') = :E"),
                                          {{QStringLiteral("F"), codiceFornitore}, {QStringLiteral("C"), r.Codice},
                                           {QStringLiteral("E"), r.Estensione}});
                        s.execQuery();
                        if (!s.eof()) r.CodiceCliFor = testo(s, "CODICEART2");
                        s.close();
                    }
                }
                for (int fonte : priorita) {
                    if (fonte == int(TFontePrezzoOrdF::Listino)) {
                        if (listino && DaListino(*daListino, codiceFornitore, r.Codice, r.Estensione, r.CodiceCliFor,
                                                 r.Prezzo, r.Sconto1, r.Sconto2, r.Sconto3))
                            break;
                    } else if (fonte == int(TFontePrezzoOrdF::UltimoAcquisto)) {
                        if (DaMovMag(*daMovMag, codiceFornitore, r.Codice, r.Estensione, dal, r.Prezzo)) break;
                    } else if (fonte == int(TFontePrezzoOrdF::Anagrafica)) {
                        if (p.PrezzoListinoFornitore < 0.01) {
                            r.Prezzo = p.PrezzoAcquistoNetto;
                        } else {
                            r.Prezzo = p.PrezzoListinoFornitore;
                            r.Sconto1 = p.Sconto1;
                            r.Sconto2 = p.Sconto2;
                            r.Sconto3 = p.Sconto3;
                        }
                        break;
                    } else {
                        break;
                    }
                }
                ordine.Righe.push_back(std::move(r));
                if (info) {
                    info->Avanza(int(100 * (i + 1) / proposte.size()));
                    annullato = annullato || info->Annullato;
                }
                if (DopoRiga && !DopoRiga(int(i + 1))) annullato = true;
                if (annullato) break;
            }
        } catch (const std::exception& e) {
            errore = QStringLiteral("Errore interno durante la creazione delle righe ordine\n") + QString::fromUtf8(e.what());
            break;
        }
        // A cancel ends the run: the order being filled goes, header included.
        if (annullato) break;
        const TEsitoScritturaOrdF esito = scrittura->Scrivi(id, ordine);
        if (!esito) {
            const QString motivo = esito.Esito.Errore.isEmpty() ? esito.Esito.Avviso : esito.Esito.Errore;
            errore = (esito.TestataFallita ? QStringLiteral("Errore interno durante la creazione delle testate ordini")
                                           : QStringLiteral("Errore interno durante la creazione delle righe ordine")) +
                     QLatin1Char('\n') + motivo;
            break;
        }
        ordineIntero.release();
        ++creati;
    }
    // The savepoint of an order not stored whole has undone it by now.
    try {
        daMovMag.reset();
        fornitore.reset();
        scrittura.reset();
        corsa->commit();
    } catch (const std::exception& e) {
        chiudi();
        try {
            corsa->rollback();
        } catch (const std::exception&) {
        }
        Errore(QStringLiteral("Errore interno durante la memorizzazione degli ordini: nessun ordine è stato "
                              "creato\n") +
               QString::fromUtf8(e.what()));
        return 0;
    }
    tenuta.Libera();
    chiudi();
    // The context's own transaction began before the run (the counts): it is
    // ended, so that what opens next on it (the order editor, the lists)
    // reads the orders just created instead of its older snapshot.
    if (tr.inTransaction()) {
        try {
            tr.commit();
        } catch (const std::exception&) {
            tr.forceEnd();
        }
    }
    if (!errore.isEmpty()) {
        Errore(errore);
        return creati;
    }
    if (annullato) return creati;
    Informazione(QStringLiteral("Creazione effettuata"));
    return creati;
}

} // namespace warf
