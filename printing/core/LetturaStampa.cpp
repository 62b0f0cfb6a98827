/*
 * Reads the rows a print is filled from and composes the SQL fragments those reads share. Page
 * count, header and customer all go through LeggiRiga, which returns one row as a map. The D_
 * aliases tie the header functions together: LeggiTestataStampa selects them,
 * DescrizioniTestataStampa pairs them with the print's columns and DescrizionePagamentoStampa
 * reads the payment's. For statements with many rows TCampiRiga remembers the column indexes from
 * row to row.
 */
#include "printing/core/LetturaStampa.h"

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/print/PagineStampa.h"
#include "platform/db/Statement.h"

namespace warf {

QVariantMap LeggiRiga(TTabXForm* ctx, const QString& sql, const TParametriLettura& parametri,
                      TIstruzioniPerTesto* preparate, plat::Transaction* tr)
{
    plat::Transaction& t = tr ? *tr : ctx->IBTransaction1;
    // A transaction started here is left open: ending it is up to the caller.
    if (!t.inTransaction()) t.start();
    plat::Statement propria(&ctx->IBDatabase1, &t);
    plat::Statement& st = preparate ? IstruzionePerTesto(*preparate, ctx->IBDatabase1, t, sql) : propria;
    if (!preparate) st.setSql(sql);
    for (const auto& [n, v] : parametri) st.setParam(n, v);
    st.execQuery();
    QVariantMap riga;
    // Keys are upper case, so look-ups must be too. When two columns share a name the later one
    // replaces the earlier in the map.
    if (!st.eof())
        for (int i = 0; i < st.fieldCount(); ++i) riga.insert(st.fieldDef(i).name.toUpper(), st.field(i).v);
    st.close();
    return riga;
}

TPagineDocumento PagineDocumento(TTabXForm* ctx, const QString& tabellaRighe, qint64 id, int perPagina,
                                 TIstruzioniPerTesto* preparate, plat::Transaction* tr)
{
    TPagineDocumento p;
    // COUNT(NRIGA) passes over rows whose NRIGA is NULL; they take no part in the page count.
    p.righe = LeggiRiga(ctx, QStringLiteral("SELECT COUNT(NRIGA) AS N FROM %1 WHERE CODICEDOCUMENTO = :ID").arg(tabellaRighe),
                        {{QStringLiteral("ID"), id}}, preparate, tr)
                  .value(QStringLiteral("N"))
                  .toInt();
    p.pagine = PagineStampa(p.righe, perPagina);
    p.riempimento = RigheBianche(TRiempimento::PaginaPiena, p.righe, perPagina);
    return p;
}

QVariantMap LeggiTestataStampa(TTabXForm* ctx, const QString& tabella, qint64 id, const QString& altre, const QString& join,
                               TIstruzioniPerTesto* preparate, plat::Transaction* tr)
{
    // Both codes are compared as text, whatever type each column has. Being a left join, an
    // unknown code only leaves its description NULL and the header is still found.
    auto descr = [](const char* t, const char* alias, const char* colonna) {
        return QStringLiteral(" LEFT JOIN %1 %2 ON CAST(%2.CODICE AS VARCHAR(40)) = CAST(A.%3 AS VARCHAR(40))")
            .arg(QLatin1String(t), QLatin1String(alias), QLatin1String(colonna));
    };
    return LeggiRiga(
        ctx,
        QStringLiteral("SELECT A.*, C.DESCRIZIONE AS D_PORTO, D.DESCRIZIONE AS D_CAUSALE, E.DESCRIZIONE AS D_VETTORE, "
                       "F.DESCRIZIONE AS D_PARTENZA, G.DESCRIZIONE AS D_AGENTE, H.DESCRIZIONE AS D_DIVISA, "
                       "I.DESCRIZIONE AS D_OPERATORE, L.DESCRIZIONE AS D_PAGAMENTO") +
            altre + QStringLiteral(" FROM ") + tabella + QStringLiteral(" A") + descr("PORTO", "C", "PORTO") +
            descr("CAUTRAS", "D", "CAUSALETRASPORTO") + descr("VETTORI", "E", "VETTORE") + descr("PARTENZ", "F", "LUOGODIPARTENZA") +
            descr("AGENTI", "G", "AGENTE") + descr("DIVISE", "H", "DIVISA") + descr("OPERATOR", "I", "OPERATORE") +
            descr("PAGAMENT", "L", "CODICEPAGAMENTO") + join + QStringLiteral(" WHERE A.ID = :ID"),
        {{QStringLiteral("ID"), id}}, preparate, tr);
}

// The payment has no pair here because DescrizionePagamentoStampa chooses its text. The pointer
// `colonnaVettore` is stored as given, so its text must outlive the returned list.
std::vector<TDescrizioneTestata> DescrizioniTestataStampa(const char* colonnaVettore)
{
    return {{"CAUSALETRASPORTO", "D_CAUSALE"}, {colonnaVettore, "D_VETTORE"}, {"DESCRIZIONEPORTO", "D_PORTO"},
            {"LUOGODIPARTENZA", "D_PARTENZA"},  {"AGENTE", "D_AGENTE"},       {"DIVISA", "D_DIVISA"},
            {"OPERATORE", "D_OPERATORE"}};
}

QVariantMap LeggiClienteStampa(TTabXForm* ctx, const QString& codice, TIstruzioniPerTesto* preparate, plat::Transaction* tr)
{
    return codice.trimmed().isEmpty() ? QVariantMap()
                                      : LeggiRiga(ctx, QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = :C"),
                                                  {{QStringLiteral("C"), codice.trimmed()}}, preparate, tr);
}

QVariant DescrizionePagamentoStampa(TDataModuleLert* dm, const QVariantMap& testata)
{
    TTabXForm* ctx = dm->Contesto();
    if (ctx->ValoreTabX(QStringLiteral("ModoContabScad"), false).trimmed() != QLatin1String("1") && dm->ModuloAzinel &&
        dm->ModuloAzinel->FunzioneEsternaAbilitata(6)) {
        const QString codice = testata.value(QStringLiteral("CODICEPAGAMENTO")).toString().trimmed();
        // The hook's answer is final: an empty one does not fall back on the register's
        // description.
        return codice.isEmpty() ? QVariant() : QVariant(dm->ModuloAzinel->DecodificaDescrizionePagamentEst(codice));
    }
    return testata.value(QStringLiteral("D_PAGAMENTO"));
}

// For columns A, B, C, the first row fills nomi_. On the second row A is found through posti_,
// since prossimo_ stands past the end, and then B and C by the single comparison. Names are
// compared as pointers, so a reused buffer with new text would return the old column.
QVariant TCampiRiga::operator()(const char* nome)
{
    size_t posto = prossimo_;
    if (posto >= nomi_.size() || nomi_[posto].first != nome) {
        const auto it = posti_.find(nome);
        if (it != posti_.end()) {
            posto = it->second;
        } else {
            posto = nomi_.size();
            // A negative index is stored as well, so a column the statement lacks is also searched
            // only once.
            nomi_.emplace_back(nome, st_.fieldIndex(QString::fromLatin1(nome)));
            posti_.emplace(nome, posto);
        }
    }
    prossimo_ = posto + 1;
    const int i = nomi_[posto].second;
    return i < 0 ? QVariant() : st_.field(i).v;
}

QString ChiaveComeCoalesce(const QString& chiave, const QString& valore)
{
    // The first part lets every NULL key through and the COALESCE then sorts them out: for 'A1' a
    // NULL key reads as '' and is dropped, for '' it stays. `valore` must not be NULL itself, or
    // no row matches.
    return QStringLiteral("(%1 = %2 OR %1 IS NULL) AND COALESCE(%1, '') = %2").arg(chiave, valore);
}

QString SottoqueryDescrizioneCliente(const QString& codice, const QString& estensione, const QString& cliente)
{
    // FIRST 1 keeps the subquery to a single value when several rows match. A row found with a
    // NULL description gives '', and no row gives NULL; DescrizioneRigaStampa relies on that
    // difference.
    return QStringLiteral("(SELECT FIRST 1 COALESCE(KDC.DESCRIZIONE1, '') FROM ANAMAGCLIENTI KDC WHERE %1 "
                          "AND COALESCE(KDC.ESTENSIONE, '') = COALESCE(%2, '') AND COALESCE(KDC.CLIENTE, '') = %3)")
        .arg(ChiaveComeCoalesce(QStringLiteral("KDC.CODICE"), QStringLiteral("COALESCE(%1, '')").arg(codice)), estensione, cliente);
}

QVariant DescrizioneRigaStampa(const QVariant& delCliente, const QVariant& propria)
{
    // Tests for NULL and not for empty text: '' means the customer has a row for the article, and
    // it prints in place of the row's own description.
    if (!delCliente.isNull()) return delCliente;
    const QString d = propria.toString();
    return d.isEmpty() ? QVariant(QStringLiteral(" ")) : QVariant(d);
}

} // namespace warf
