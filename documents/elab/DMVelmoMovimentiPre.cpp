// Pre-movements of documents and the pre-test that compares a document's
// movements with its rows.
#include <QVariant>
#include <cmath>
#include <vector>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/DMVelmoMovimentiTipi.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

using Tipo = TDataModuleVelmoElab::TTipoMovimentoDoc;
using movimenti::Testo;

namespace {

QString testoErrore(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return db->text();
    return QString::fromUtf8(e.what());
}

QVariant nullSeVuoto(const QVariant& v) { return Testo(v).isEmpty() ? QVariant() : v; }

QVariant intero(const QVariant& v)
{
    bool ok = false;
    const qint64 n = Testo(v).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

// What the pre-movements read of the header.
struct TestataPre {
    bool trovata = false;
    QVariant linea, tipo, data, numero, cliente, fornitore, divisa, cambio, valuta, dataMerce;
    QString magazzino, causale;
};

TestataPre leggiTestataPre(plat::Database& db, plat::Transaction& tr, const Tipo& k, qint64 id)
{
    TestataPre t;
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT A.LINEA, A.TIPODOCUMENTO, A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE, ") +
                          (k.fornitore ? QStringLiteral("A.CODICEFORNITORE") : QStringLiteral("CAST(NULL AS VARCHAR(10))")) +
                          QStringLiteral(", A.DIVISA, A.CAMBIO, A.MOSTRAINVALUTA, A.") + QString::fromLatin1(k.colonnaData) +
                          QStringLiteral(", L.MAGAZZINOCOLLEGATO, T.CAUPREMAG FROM ") + k.Tabella() +
                          QStringLiteral(" A LEFT JOIN LINEE L ON A.LINEA = L.NOME LEFT JOIN TIPIDOC T ON "
                                         "A.TIPODOCUMENTO = T.TIPODOCUMENTO WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    st.execQuery();
    if (!st.eof()) {
        t.trovata = true;
        int i = 0;
        for (QVariant* v : {&t.linea, &t.tipo, &t.data, &t.numero, &t.cliente, &t.fornitore, &t.divisa, &t.cambio,
                            &t.valuta, &t.dataMerce})
            *v = st.field(i++).v;
        t.magazzino = Testo(st.field(i++).v);
        t.causale = Testo(st.field(i++).v);
    }
    st.close();
    return t;
}

} // namespace

bool TDataModuleVelmoElab::CreaPreMovElabV2(const QString& tabellaDoc, const QString& idTesto)
{
    const Tipo* tipo = movimenti::TipoDaTabella(tabellaDoc);
    if (!tipo) return false;
    const Tipo& k = *tipo;
    TDataModuleLert* documenti = Documenti();
    TDataModuleWarf* magazzino = Magazzino();
    if (!documenti || !magazzino) return false;
    const QString erroreInterno =
        QStringLiteral("Errore interno durante la pre-movimentazione dell'ID ") + tabellaDoc + QLatin1Char(' ') + idTesto;
    const qint64 id = movimenti::IdDocumento(idTesto);
    try {
        TElaborazioneBatch batch(*this);
        if (id == 0) throw plat::DbError(QStringLiteral("Documento inesistente"));
        const TestataPre t = leggiTestataPre(Contesto()->IBDatabase1, batch.Transazione(), k, id);
        if (!t.trovata) throw plat::DbError(QStringLiteral("Documento inesistente"));
        if (t.causale.isEmpty()) return false;
        QString mag = t.magazzino;
        if (mag.isEmpty() || mag == QLatin1String("0")) mag = magazzino->MagazzinoCorrente;
        const int codMag = mag.toInt();
        const TPresaMagazzino presaMagazzino(Contesto()->IBDatabase1, codMag);

        const QString q = QString::fromLatin1(k.quantita);
        const QString sel =
            QStringLiteral("SELECT R.NRIGA, R.CODICEARTICOLO, R.ESTENSIONECODICE, COALESCE(R.") + q +
            QStringLiteral(", 0) AS QUANTITA, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, R.SERIALE, R.DATASCADENZA, ") +
            (k.prezziRiga ? QStringLiteral("R.PREZZOACQUISTO, R.SCONTOAPPLICATO FROM ")
                          : QStringLiteral("NULL AS PREZZOACQUISTO, NULL AS SCONTOAPPLICATO FROM ")) +
            k.Righe() +
            QStringLiteral(" R JOIN ANAMAG M ON M.CODICE = R.CODICEARTICOLO AND COALESCE(M.ESTENSIONE, '') = "
                           "COALESCE(R.ESTENSIONECODICE, '') WHERE R.") +
            k.Chiave() + QStringLiteral(" = :ID AND COALESCE(R.") + q +
            QStringLiteral(", 0) <> 0 AND COALESCE(M.STATUS, 0) <> 2") +
            (k.fattura ? QStringLiteral(" AND COALESCE(R.DADDT, 0) = 0") : QString());
        const ParametriSql par{{QStringLiteral("ID"), id}};
        const qint64 totale = batch.Conta(sel, par);
        if (totale == 0) return false;

        QVariant dataMov = t.data;
        if (ValoreTabX(QString::fromLatin1(k.criterioData), false).trimmed().toInt() != 0 && !t.dataMerce.isNull())
            dataMov = t.dataMerce;
        auto stGen = batch.Istruzione(QStringLiteral("SELECT GEN_ID(IDMOVMAGCOUNTER, 1) FROM RDB$DATABASE"));
        auto stIns = batch.Istruzione(QStringLiteral(
            "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, RIFIDDOC, RIFLINEADOC, RIFDATADOC, RIFNUMDOC, "
            "RIFNRIGADOC, CODICECLIENTE, CODICEFORNITORE, CODICEARTICOLO, ESTENSIONECODICEART, QUANTITA, PREZZO, "
            "CODICEVALUTA, CAMBIOADOTTATO, MOVINVALUTA, PREZZOACQUISTO, SCONTOAPPLICATO, NUMEROSERIALE, DATASCADENZA, "
            "DATAREGISTRAZIONE) VALUES (:ID, :MAGAZZINO, :CAUSALE, :DATA, :NOMEOPERAZIONE, :RIFIDDOC, :RIFLINEADOC, "
            ":RIFDATADOC, :RIFNUMDOC, :RIFNRIGADOC, :CODICECLIENTE, :CODICEFORNITORE, :CODICEARTICOLO, "
            ":ESTENSIONECODICEART, :QUANTITA, :PREZZO, :CODICEVALUTA, :CAMBIOADOTTATO, :MOVINVALUTA, :PREZZOACQUISTO, "
            ":SCONTOAPPLICATO, :NUMEROSERIALE, :DATASCADENZA, CURRENT_DATE)"));
        auto stRiga = batch.Istruzione(QStringLiteral("UPDATE ") + k.Righe() + QStringLiteral(" SET RIFMOVMAG = :RIFMOVMAG WHERE ") +
                                       k.Chiave() + QStringLiteral(" = :ID AND NRIGA = :NRIGA"));
        batch.Ricalcolatore(codMag);
        stIns->setParam(QStringLiteral("MAGAZZINO"), codMag);
        stIns->setParam(QStringLiteral("CAUSALE"), t.causale);
        stIns->setParam(QStringLiteral("DATA"), dataMov);
        stIns->setParam(QStringLiteral("NOMEOPERAZIONE"), tabellaDoc + QLatin1Char(' ') + Testo(t.numero));
        stIns->setParam(QStringLiteral("RIFIDDOC"), id);
        stIns->setParam(QStringLiteral("RIFLINEADOC"), t.linea);
        stIns->setParam(QStringLiteral("RIFDATADOC"), t.data);
        stIns->setParam(QStringLiteral("RIFNUMDOC"), t.numero);
        stIns->setParam(QStringLiteral("CODICECLIENTE"), nullSeVuoto(t.cliente));
        stIns->setParam(QStringLiteral("CODICEFORNITORE"), nullSeVuoto(t.fornitore));
        stIns->setParam(QStringLiteral("CODICEVALUTA"), intero(t.divisa));
        stIns->setParam(QStringLiteral("CAMBIOADOTTATO"), t.cambio);
        stIns->setParam(QStringLiteral("MOVINVALUTA"), nullSeVuoto(t.valuta));

        auto st = batch.Istruzione(sel + QStringLiteral(" ORDER BY R.NRIGA"));
        st->setParam(QStringLiteral("ID"), id);
        st->execQuery();
        qint64 fatti = 0;
        while (!st->eof()) {
            batch.Avanza(fatti, totale);
            const int nriga = int(st->field(0).asInt64());
            const QString codice = Testo(st->field(1).v), estensione = Testo(st->field(2).v);
            const QString seriale = Testo(st->field(8).v);
            try {
                stGen->execQuery();
                const qint64 idMov = stGen->field(0).asInt64();
                stGen->close();
                stIns->setParam(QStringLiteral("ID"), idMov);
                stIns->setParam(QStringLiteral("RIFNRIGADOC"), nriga);
                stIns->setParam(QStringLiteral("CODICEARTICOLO"), codice);
                stIns->setParam(QStringLiteral("ESTENSIONECODICEART"), estensione.isEmpty() ? QVariant() : QVariant(estensione));
                stIns->setParam(QStringLiteral("QUANTITA"), st->field(3).asFloat());
                stIns->setParam(QStringLiteral("PREZZO"),
                                double((documenti->*(k.importo))(st->field(4).asFloat(), 1, st->field(5).asFloat(),
                                                                 st->field(6).asFloat(), st->field(7).asFloat())));
                stIns->setParam(QStringLiteral("PREZZOACQUISTO"), st->field(10).v);
                stIns->setParam(QStringLiteral("SCONTOAPPLICATO"), st->field(11).v);
                stIns->setParam(QStringLiteral("NUMEROSERIALE"), seriale.isEmpty() ? QVariant() : QVariant(seriale));
                stIns->setParam(QStringLiteral("DATASCADENZA"), st->field(9).v);
                stIns->execQuery();
                stIns->close();
                batch.Accoda(codMag, codice, estensione, seriale);
                stRiga->setParam(QStringLiteral("RIFMOVMAG"), idMov);
                stRiga->setParam(QStringLiteral("ID"), id);
                stRiga->setParam(QStringLiteral("NRIGA"), nriga);
                stRiga->execQuery();
                stRiga->close();
            } catch (const std::exception& e) {
                batch.Errore(erroreInterno + QStringLiteral("\r") + testoErrore(e));
                return false;
            }
            ++fatti;
            st->next();
        }
        st->close();
        batch.Avanza(totale, totale);
        try {
            batch.Ricalcola();
        } catch (const std::exception& e) {
            batch.Errore(QStringLiteral("Fallito il ricalcolo progressivi durante la pre-movimentazione ID ") + tabellaDoc +
                         QLatin1Char(' ') + idTesto + QStringLiteral(":\r") + testoErrore(e));
            return false;
        }
        batch.Conferma();
        return true;
    } catch (const std::exception& e) {
        plat::messageDlg(erroreInterno + QStringLiteral("\r") + testoErrore(e), plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

bool TDataModuleVelmoElab::AzzeraPreMovElabV2(const QString& tabellaDoc, const QString& idTesto)
{
    const Tipo* tipo = movimenti::TipoDaTabella(tabellaDoc);
    if (!tipo) return false;
    const Tipo& k = *tipo;
    if (!Magazzino()) return false;
    const QString erroreInterno =
        QStringLiteral("Errore interno durante l'annullamento pre-mov. dell'ID ") + tabellaDoc + QLatin1Char(' ') + idTesto;
    const qint64 id = movimenti::IdDocumento(idTesto);
    try {
        TElaborazioneBatch batch(*this);
        if (id == 0) throw plat::DbError(QStringLiteral("Documento inesistente"));
        const TestataPre t = leggiTestataPre(Contesto()->IBDatabase1, batch.Transazione(), k, id);
        if (!t.trovata) throw plat::DbError(QStringLiteral("Documento inesistente"));
        if (t.causale.isEmpty()) return false;

        const QString sel = QStringLiteral("SELECT ID, MAGAZZINO, CODICEARTICOLO, ESTENSIONECODICEART, NUMEROSERIALE FROM "
                                           "MOVMAG WHERE RIFIDDOC = :ID AND RIFLINEADOC IS NOT DISTINCT FROM :LINEA AND "
                                           "CAUSALE = :CAUSALE");
        const ParametriSql par{{QStringLiteral("ID"), id}, {QStringLiteral("LINEA"), t.linea},
                               {QStringLiteral("CAUSALE"), t.causale}};
        const qint64 totale = batch.Conta(sel, par);
        if (totale == 0) return true;
        // Held on the warehouse the pre-movements were written in.
        const QString magPre = t.magazzino.isEmpty() || t.magazzino == QLatin1String("0") ? Magazzino()->MagazzinoCorrente
                                                                                          : t.magazzino;
        const TPresaMagazzino presaMagazzino(Contesto()->IBDatabase1, magPre.toInt());
        auto stDel = batch.Istruzione(QStringLiteral("DELETE FROM MOVMAG WHERE ID = :ID"));
        auto st = batch.Istruzione(sel + QStringLiteral(" ORDER BY CODICEARTICOLO, ESTENSIONECODICEART"));
        for (const auto& [n, v] : par) st->setParam(n, v);
        st->execQuery();
        qint64 fatti = 0;
        while (!st->eof()) {
            batch.Avanza(fatti, totale);
            try {
                stDel->setParam(QStringLiteral("ID"), st->field(0).asInt64());
                stDel->execQuery();
                stDel->close();
                batch.Accoda(int(st->field(1).asInt64()), Testo(st->field(2).v), Testo(st->field(3).v), Testo(st->field(4).v));
            } catch (const std::exception& e) {
                batch.Errore(erroreInterno + QStringLiteral("\r") + testoErrore(e));
                return false;
            }
            ++fatti;
            st->next();
        }
        st->close();
        batch.Avanza(totale, totale);
        try {
            batch.Ricalcola();
        } catch (const std::exception& e) {
            batch.Errore(QStringLiteral("Fallito il ricalcolo progressivi durante l'annullamento pre.mov. ID ") + tabellaDoc +
                         QLatin1Char(' ') + idTesto + QStringLiteral(":\r") + testoErrore(e));
            return false;
        }
        try {
            auto up = batch.Istruzione(QStringLiteral("UPDATE ") + k.Righe() + QStringLiteral(" SET RIFMOVMAG = NULL WHERE ") +
                                       k.Chiave() + QStringLiteral(" = :ID"));
            up->setParam(QStringLiteral("ID"), id);
            up->execQuery();
            up->close();
        } catch (const std::exception& e) {
            batch.Errore(QStringLiteral("Fallito aggiornamento righe ID ") + tabellaDoc + QLatin1Char(' ') + idTesto +
                         QStringLiteral(":\r") + testoErrore(e));
            return false;
        }
        batch.Conferma();
        return true;
    } catch (const std::exception& e) {
        plat::messageDlg(erroreInterno + QStringLiteral("\r") + testoErrore(e), plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

namespace {

// One side of the pre-test's comparison: a movement or a document row.
struct VocePreTest {
    QString dataDoc, numDoc, cliente, fornitore, valuta, inValuta, nriga, codice, estensione, seriale, scadenza,
        movOrdine;
    double cambio = 0, quantita = 0, prezzo = 0, percentuale = 0, prezzoAcquisto = 0, scontoApplicato = 0;
};

bool entro(double a, double b, double e) { return std::fabs(a - b) <= e + 1e-12; }

double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

} // namespace

int TDataModuleVelmoElab::PreTestMovElabV2(const QString& tabellaDoc, const QString& idTesto, bool definitivi)
{
    const Tipo* tipo = movimenti::TipoDaTabella(tabellaDoc);
    if (!tipo) {
        plat::messageDlg(QStringLiteral("Errore interno: tabella documento non prevista dal confronto dei movimenti: ") +
                             tabellaDoc,
                         plat::MsgType::Error, plat::mbOK);
        return 0;
    }
    const Tipo& k = *tipo;
    const qint64 id = movimenti::IdDocumento(idTesto);
    TTabXForm& ctx = *Contesto();
    plat::Transaction tr(&ctx.IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    struct Fine {
        plat::Transaction& t;
        ~Fine()
        {
            try {
                if (t.inTransaction()) t.rollback();
            } catch (...) {
            }
        }
    } fine{tr};

    // Header, its causals and its warehouse.
    plat::Statement st(&ctx.IBDatabase1, &tr);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.LINEA, A.CODICECLIENTE, ") +
                          (k.fornitore ? QStringLiteral("A.CODICEFORNITORE") : QStringLiteral("CAST(NULL AS VARCHAR(10))")) +
                          QStringLiteral(", A.DIVISA, A.CAMBIO, A.MOSTRAINVALUTA, T.CAUMAG, T.CAUPREMAG, L.MAGAZZINOCOLLEGATO FROM ") +
                          k.Tabella() +
                          QStringLiteral(" A LEFT JOIN TIPIDOC T ON A.TIPODOCUMENTO = T.TIPODOCUMENTO LEFT JOIN LINEE L ON "
                                         "A.LINEA = L.NOME WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    st.execQuery();
    if (st.eof()) return -1;
    VocePreTest testata;
    testata.dataDoc = Testo(st.field(0).v);
    testata.numDoc = Testo(st.field(1).v);
    const QVariant linea = st.field(2).v;
    testata.cliente = Testo(st.field(3).v);
    testata.fornitore = Testo(st.field(4).v);
    testata.valuta = Testo(st.field(5).v);
    testata.cambio = numero(st.field(6).v);
    testata.inValuta = Testo(st.field(7).v);
    const QString causale = Testo(st.field(definitivi ? 8 : 9).v);
    QString mag = Testo(st.field(10).v);
    st.close();
    if (causale.isEmpty()) return -1;
    if (mag.isEmpty() || mag == QLatin1String("0")) {
        TDataModuleWarf* m = ModuloMagazzino ? *ModuloMagazzino : nullptr;
        mag = m ? m->MagazzinoCorrente : QString();
    }

    std::vector<VocePreTest> movimenti;
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT RIFDATADOC, RIFNUMDOC, RIFNRIGADOC, CODICECLIENTE, CODICEFORNITORE, CODICEARTICOLO, "
                                     "ESTENSIONECODICEART, QUANTITA, PREZZO, CODICEVALUTA, CAMBIOADOTTATO, MOVINVALUTA, "
                                     "PREZZOACQUISTO, PERCONERI, NUMEROSERIALE, RIFMOVORD, DATASCADENZA, SCONTOAPPLICATO "
                                     "FROM MOVMAG WHERE RIFIDDOC = :ID AND RIFLINEADOC IS NOT DISTINCT FROM :LINEA AND "
                                     "CAUSALE = :CAUSALE AND MAGAZZINO = :MAG ORDER BY RIFNRIGADOC"),
                      {{QStringLiteral("ID"), id},
                       {QStringLiteral("LINEA"), linea},
                       {QStringLiteral("CAUSALE"), causale},
                       {QStringLiteral("MAG"), mag.toInt()}});
    st.execQuery();
    while (!st.eof()) {
        VocePreTest v;
        v.dataDoc = Testo(st.field(0).v);
        v.numDoc = Testo(st.field(1).v);
        v.nriga = Testo(st.field(2).v);
        v.cliente = Testo(st.field(3).v);
        v.fornitore = Testo(st.field(4).v);
        v.codice = Testo(st.field(5).v);
        v.estensione = Testo(st.field(6).v);
        v.quantita = numero(st.field(7).v);
        v.prezzo = numero(st.field(8).v);
        v.valuta = Testo(st.field(9).v);
        v.cambio = numero(st.field(10).v);
        v.inValuta = Testo(st.field(11).v);
        v.prezzoAcquisto = numero(st.field(12).v);
        v.percentuale = numero(st.field(13).v);
        v.seriale = Testo(st.field(14).v);
        v.movOrdine = Testo(st.field(15).v);
        v.scadenza = Testo(st.field(16).v);
        v.scontoApplicato = numero(st.field(17).v);
        movimenti.push_back(v);
        st.next();
    }
    st.close();
    if (movimenti.empty()) return 0;

    // The article rows, then (special kit tags on) the launched products'
    // heads, merged in row order.
    const QString q = QString::fromLatin1(k.quantita);
    const QString colonneComuni =
        QStringLiteral("CAST(COALESCE(R.PREZZOUNITARIO * (1 - COALESCE(R.SCONTO, 0) / 100) * (1 - COALESCE(R.SCONTO2, 0) / 100) "
                       "* (1 - COALESCE(R.SCONTO3, 0) / 100), 0) AS DECIMAL(15,3)), COALESCE(R.PERCPROVVIGIONE, 0), "
                       "R.SERIALE, R.DATASCADENZA, ") +
        (k.prezziRiga ? QStringLiteral("COALESCE(R.SCONTOAPPLICATO, 0), COALESCE(R.PREZZOACQUISTO, 0), ")
                      : QStringLiteral("0, 0, ")) +
        (k.movOrdine ? QStringLiteral("R.RIFMOVORD") : QStringLiteral("NULL"));
    std::vector<std::pair<int, VocePreTest>> righe;
    auto leggiRiga = [&](plat::Statement& s, VocePreTest& v) {
        v.prezzo = numero(s.field(4).v);
        v.percentuale = numero(s.field(5).v);
        v.seriale = Testo(s.field(6).v);
        v.scadenza = Testo(s.field(7).v);
        v.scontoApplicato = numero(s.field(8).v);
        v.prezzoAcquisto = numero(s.field(9).v);
        v.movOrdine = Testo(s.field(10).v);
    };
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT R.NRIGA, R.CODICEARTICOLO, R.ESTENSIONECODICE, COALESCE(R.") + q +
                          QStringLiteral(", 0), ") + colonneComuni + QStringLiteral(" FROM ") + k.Righe() +
                          QStringLiteral(" R JOIN ANAMAG M ON M.CODICE = R.CODICEARTICOLO AND COALESCE(M.ESTENSIONE, '') = "
                                         "COALESCE(R.ESTENSIONECODICE, '') WHERE R.") +
                          k.Chiave() +
                          QStringLiteral(" = :ID AND R.CODICEARTICOLO IS NOT NULL AND COALESCE(M.STATUS, 0) <> 2"),
                      {{QStringLiteral("ID"), id}});
    st.execQuery();
    while (!st.eof()) {
        VocePreTest v;
        const int n = int(st.field(0).asInt64());
        v.nriga = QString::number(n);
        v.codice = Testo(st.field(1).v);
        v.estensione = Testo(st.field(2).v);
        v.quantita = numero(st.field(3).v);
        leggiRiga(st, v);
        righe.push_back({n, v});
        st.next();
    }
    st.close();
    TDataModuleLert* documenti = ModuloDocumenti ? *ModuloDocumenti : nullptr;
    if (documenti && documenti->AbilitaTagSpecialiDistinte &&
        ValoreTabX(QStringLiteral("DisabilitaDistinteDDT"), false) != QLatin1String("1")) {
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT R.NRIGA, R.DESCRIZIONE, NULL, NULL, ") + colonneComuni + QStringLiteral(" FROM ") +
                              k.Righe() + QStringLiteral(" R WHERE R.") + k.Chiave() +
                              QStringLiteral(" = :ID AND R.DESCRIZIONE LIKE :MASCHERA"),
                          {{QStringLiteral("ID"), id}, {QStringLiteral("MASCHERA"), distinta::MascheraTestataSenzaPrezzi()}});
        plat::Statement art(&ctx.IBDatabase1, &tr);
        art.setSql(QStringLiteral("SELECT COALESCE(STATUS, 0) FROM ANAMAG WHERE CODICE = :COD AND COALESCE(ESTENSIONE, '') = :EST"));
        st.execQuery();
        std::vector<std::pair<int, VocePreTest>> teste;
        while (!st.eof()) {
            const distinta::TTestataKit kit = distinta::LeggiTestataKit(Testo(st.field(1).v));
            if (kit.Testata) {
                VocePreTest v;
                const int n = int(st.field(0).asInt64());
                v.nriga = QString::number(n);
                v.codice = kit.Codice;
                // A head without extension carries "0": no extension, as the
                // launch commitment reads it.
                v.estensione = kit.Estensione == QLatin1String("0") ? QString() : kit.Estensione;
                v.quantita = kit.Quantita;
                leggiRiga(st, v);
                teste.push_back({n, v});
            }
            st.next();
        }
        st.close();
        for (auto& [n, v] : teste) {
            art.setParam(QStringLiteral("COD"), v.codice);
            art.setParam(QStringLiteral("EST"), v.estensione);
            art.execQuery();
            const bool valido = !art.eof() && art.field(0).asInt64() != 2;
            art.close();
            if (valido) righe.push_back({n, v});
        }
        std::stable_sort(righe.begin(), righe.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    const bool corrisp = !k.fornitore;
    for (size_t i = 0; i < righe.size(); ++i) {
        if (i >= movimenti.size()) return 0;
        const VocePreTest& m = movimenti[i];
        const VocePreTest& r = righe[i].second;
        if (m.dataDoc != testata.dataDoc || m.numDoc != testata.numDoc || m.cliente != testata.cliente) return 0;
        if (!corrisp && m.fornitore != testata.fornitore) return 0;
        if (m.valuta != testata.valuta) return 0;
        if (!entro(m.cambio, testata.cambio, 0.009)) return 0;
        if (m.inValuta != testata.inValuta) return 0;
        if (m.nriga != r.nriga || m.codice != r.codice || m.estensione != r.estensione) return 0;
        if (!entro(m.quantita, r.quantita, 0.009)) return 0;
        if (!entro(m.prezzo, r.prezzo, 0.0009)) return 0;
        if (!entro(m.percentuale, r.percentuale, 0.009)) return 0;
        if (m.seriale != r.seriale || m.scadenza != r.scadenza) return 0;
        if (!k.fattura && (!entro(m.prezzoAcquisto, r.prezzoAcquisto, 0.009) || !entro(m.scontoApplicato, r.scontoApplicato, 0.009)))
            return 0;
        if (!corrisp && m.movOrdine != r.movOrdine) return 0;
    }
    return movimenti.size() == righe.size() ? 1 : 0;
}

} // namespace warf
