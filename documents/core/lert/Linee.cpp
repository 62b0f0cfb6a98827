// The warehouse a document moves (linked to its line, else the user's
// current one) with its caption and latest opening, the agent of an
// article's classification in a customer's zone, and the lines a user is
// barred from.
#include <QVariant>

#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lert/MagazzinoLinea.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoPrezzi.h"
#include "warehouse/data/SupportoQuantita.h"

namespace warf {

using prezzi::PrimoValore;

bool LeggiMagazzinoCollegato(plat::Query& q, const QString& linea, const QString& tabella, const QString& id,
                             QString& collegato)
{
    collegato.clear();
    q.close();
    QString nome = linea;
    if (nome.isEmpty()) {
        // The table name enters the statement text: only a header table.
        const TestataDocumento* t = TestataDi(tabella);
        if (!t) return false;
        // One read gives the header's line and what the line links.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT T.LINEA, L.MAGAZZINOCOLLEGATO FROM %1 T "
                                         "LEFT JOIN LINEE L ON L.NOME = T.LINEA WHERE T.ID = :ID")
                              .arg(QLatin1String(t->tabella)),
                          {{QStringLiteral("ID"), quantita::Codice(id)}});
        q.open();
        if (!q.eof()) {
            nome = q.field(0)->asString();
            collegato = q.field(1)->asString().trimmed();
        }
        q.close();
        return !nome.isEmpty();
    }
    // A line's setting, read again as the list moves from one document to
    // the next: on the archive's shared read transaction, kept prepared.
    if (!q.database()) throw plat::DbError(QStringLiteral("Database non connesso"));
    plat::Statement& st = q.database()->readStatement(QStringLiteral("SELECT MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :NOME"));
    st.setParam(QStringLiteral("NOME"), nome);
    st.execQuery();
    if (!st.eof()) collegato = st.field(0).asString().trimmed();
    st.close();
    return true;
}

bool TDataModuleLert::magazzinoCollegato(const QString& linea, const QString& tabella, const QString& id,
                                         QString& collegato)
{
    // A line named is read on the read transaction; the header's line by
    // QueryAux2, whose statement starts the main transaction if it must.
    return LeggiMagazzinoCollegato(QueryAux2, linea, tabella, id, collegato);
}

void TDataModuleLert::MagazzinoLinea(const QString& linea, const QString& tabella, const QString& id,
                                     QString& magazzino)
{
    QString collegato;
    if (!magazzinoCollegato(linea, tabella, id, collegato))
        magazzino.clear();
    else
        magazzino = collegato.isEmpty() ? ModuloMagazzino->MagazzinoCorrente : collegato;
}

void TDataModuleLert::MagazzinoLineaLabel(const QString& linea, const QString& tabella, const QString& id,
                                          QString& etichetta)
{
    QString collegato;
    if (!magazzinoCollegato(linea, tabella, id, collegato))
        etichetta.clear();
    else if (collegato.isEmpty())
        etichetta = QStringLiteral("MAGAZZINO: ") + ModuloMagazzino->MagazzinoCorrente +
                    QStringLiteral(" (MAGAZZINO CORRENTE)");
    else
        etichetta = QStringLiteral("MAGAZZINO: ") + collegato + QStringLiteral(" (COLLEGATO ALLA LINEA)");
}

QString TDataModuleLert::AperturaMagazzino(const QString& magazzino)
{
    return ModuloMagazzino->UltimaAperturaMagazzino(magazzino);
}

void TDataModuleLert::RicavaAgenteZona(const QString& codice, const QString& estensione, const QString& cliente,
                                       QString& agente, const QString* lista, const TMemoLetture& memo)
{
    agente.clear();
    QString numero = (lista ? *lista : ValoreTabX(QStringLiteral("ClassificazionePerZonaAgente"), false)).trimmed();
    if (numero.isEmpty()) numero = QStringLiteral("1");
    bool ok = false;
    const int n = numero.toInt(&ok);
    // The list number names a table and a column of the statement.
    if (!ok || n < 1 || n > 16) return;

    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    // The customer's zone code, first found: "=" and the code, empty for
    // none (a NULL code matches no assignment).
    const QString zonaCliente = QStringLiteral(
        "SELECT FIRST 1 Z.CODICE FROM CLIENTI K JOIN ZONE Z ON Z.DESCRIZIONE = K.ZONA WHERE K.CODICE = :CLIENTE");
    QString zona;
    if (memo) {
        zona = memo(QStringLiteral("ZONE.CODICE ") + cliente, [&] {
            plat::Statement& st = IstruzionePerTesto(istruzioni_, ctx->IBDatabase1, ctx->IBTransaction1, zonaCliente);
            ImpostaIstruzione(st, zonaCliente, {{QStringLiteral("CLIENTE"), cliente}});
            st.execQuery();
            const QString z = st.eof() || st.field(0).isNull() ? QString() : QLatin1Char('=') + st.field(0).asString();
            st.close();
            return z;
        });
        if (zona.isEmpty()) return;
    }

    // The classification code of the article and the zone code of the
    // customer, each the first found, joined to their assignment in one
    // read: a missing link leaves its code NULL and matches no row.
    ParametriSql par = {{QStringLiteral("CODICE"), codice}};
    if (memo)
        par.push_back({QStringLiteral("ZONA"), zona.mid(1)});
    else
        par.push_back({QStringLiteral("CLIENTE"), cliente});
    const QString est = quantita::CondizioneEstensione(QStringLiteral("A.ESTENSIONE"), estensione,
                                                       quantita::ModoEstensione::SoloNulla, par);
    const QString sql =
        QStringLiteral("SELECT FIRST 1 CZA.AGENTE FROM CLASSZONAAGE CZA WHERE "
                       "CZA.CLASSIFICAZIONE = (SELECT FIRST 1 C.CODICE FROM ANAMAG A JOIN CLASSIFICAZIONE%1 C "
                       "ON C.DESCRIZIONE = A.CLASSIFICAZIONE%1 WHERE A.CODICE = :CODICE AND %2) AND CZA.ZONA = %3")
            .arg(n)
            .arg(est, memo ? QStringLiteral(":ZONA") : QStringLiteral("(") + zonaCliente + QLatin1Char(')'));
    plat::Statement& st = IstruzionePerTesto(istruzioni_, ctx->IBDatabase1, ctx->IBTransaction1, sql);
    ImpostaIstruzione(st, sql, par);
    st.execQuery();
    if (!st.eof()) agente = st.field(0).asString();
    st.close();
}

bool TDataModuleLert::EsclusioneLinee(const QString& tipoLinea)
{
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    QueryAux1.close();
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT COUNT(*) FROM LINEEUTENTIESCLUSI E JOIN LINEE L ON L.NOME = E.LINEA "
                                     "WHERE E.CODICEUTENTE = :UTENTE AND L.TIPO = :TIPO"),
                      {{QStringLiteral("UTENTE"), QString::number(ctx->GetNumUser())},
                       {QStringLiteral("TIPO"), tipoLinea}});
    return PrimoValore(QueryAux1).toLongLong() > 0;
}

} // namespace warf
