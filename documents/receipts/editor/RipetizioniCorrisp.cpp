/*
 * Duplicates a stored receipt with two INSERT ... SELECT statements, one for the header and one
 * for the rows, and has the source and each duplicate printed through a callback. The click
 * handler asks the number, takes ID, line and date from the list and hands them to RipetiCorrisp,
 * which gives back counts, the last ID and an error text instead of throwing for the failures it
 * catches. The column lists are first cut down to what the archive's tables hold, then the
 * statements are prepared, then the loop runs. The context's main transaction and its copy-count
 * value are shared between the loop and the print callback, so their order matters.
 */
#include "documents/receipts/editor/RipetizioniCorrisp.h"

#include <QSet>

#include "documents/core/lert/DMLert.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/editor/FinestreCorrisp.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// The same key names the value in the context, which the run overrides, and the one read back from
// the data module to restore it.
const QString kNCopie = QStringLiteral("NCopieCorr");

QStringList nomi(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* n : l) r << QString::fromLatin1(n);
    return r;
}

// The columns of the table the archive holds, upper case.
QSet<QString> colonneArchivio(plat::Database& db, plat::Transaction& tr, const QString& tabella)
{
    plat::Statement st(&db, &tr);
    // The name is compared as a bound value, so it must be passed in upper case as the catalogue
    // stores it; a name that is not found gives an empty set, not an error. TRIM takes off the
    // blanks that pad catalogue names.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                     "WHERE RDB$RELATION_NAME = :TABELLA"),
                      {{QStringLiteral("TABELLA"), tabella}});
    QSet<QString> r;
    for (st.execQuery(); !st.eof(); st.next()) r.insert(st.field(0).asString().trimmed().toUpper());
    st.close();
    return r;
}

// The copied columns the archive has: a column another installation's
// archive lacks has nothing to copy.
QStringList presenti(const QStringList& colonne, const QSet<QString>& archivio)
{
    // The order of the constant list is kept, since the same joined text serves the INSERT list
    // and the SELECT list. With LINEA, NOTE, INFO1 asked and no INFO1 in the archive, the result
    // is LINEA, NOTE.
    QStringList r;
    for (const QString& c : colonne)
        if (archivio.contains(c)) r << c;
    return r;
}

// One of the two copies, prepared once and run for every copy.
struct TCopia {
    plat::Statement Istruzione;
    QString Sql;
    TCopia(plat::Database& db, plat::Transaction& tr, const QString& sql) : Istruzione(&db, &tr), Sql(sql)
    {
        // Prepared on construction, so a statement the database refuses stops the run before the
        // first print, even when one print and no copy was asked.
        Istruzione.setSql(sql);
        Istruzione.prepare();
    }
    void Esegui(TAmbitoScrittura& ambito, const ParametriSql& parametri)
    {
        try {
            for (const auto& [nome, valore] : parametri) Istruzione.setParam(nome, valore);
            Istruzione.execQuery();
            Istruzione.close();
        } catch (const plat::DbError& e) {
            // Recorded while the caller's write scope is still alive: the throw that follows
            // unwinds it. The SQL text is kept in the struct for this report.
            ambito.Registra(Sql, parametri);
            throw ErroreScrittura(e, Sql);
        }
    }
};

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// The five columns the copy statement fills itself (ID, NDOCUMENTO, FATTURATO, STAMPATO,
// SCARICATO) must stay out of this list, or the INSERT would name them twice.
const QStringList& ColonneCopiaTestataCorrisp()
{
    static const QStringList c =
        nomi({"LINEA",          "DATADOCUMENTO",       "CODICECLIENTE",        "RAGSOCDEST",       "INDIRIZZODEST",
              "CAPDEST",        "CITTADEST",           "PROVINCIADEST",        "NAZIONEDEST",      "CAUSALETRASPORTO",
              "DATAINIZIOTRASP", "ORAINIZIOTRASP",     "TRASPORTOACURA",       "VETTORE",          "PORTO",
              "PESO",           "COLLI",               "ASPETTOBENI",          "SPESETRASPORTO",   "SPESEIMBALLO",
              "NOTE",           "LUOGODIPARTENZA",     "TIPODOCUMENTO",        "CODICEINTESTATARIOFATT",
              "STATOCONTOTERZI", "GENERARENOTEESENZIONE", "CODICEPAGAMENTO",   "DECORRENZAPAGAMENTO",
              "CODICEBANCA",    "BANCA",               "CODICEBANCAABI",       "CODICESPORTELLOCAB", "NCONTOCORRENTE",
              "AGENTE",         "DIVISA",              "CAMBIO",               "MOSTRAINVALUTA",   "TOTALEIMPONIBILE",
              "OPERATORE",      "INFO1",               "INFO2",                "DATACARICO",       "COSTIDELCORRIERE",
              "DATAFATTURA",    "NUMEROFATTURA",       "TOTALEIVATO"});
    return c;
}

// CODICEDOCUMENTO is left out because the statement sets it to the new header's ID; NRIGA is
// copied, so the rows keep their numbering.
const QStringList& ColonneCopiaRigheCorrisp()
{
    static const QStringList c =
        nomi({"NRIGA",          "CODICEARTICOLO", "ESTENSIONECODICE", "CODICEARTICOLOCLIFOR", "DESCRIZIONE",
              "NUMERATA",       "UDM",            "QUANTITAINCIFRE",  "PREZZOUNITARIO",       "SCONTO",
              "SCONTO2",        "SCONTO3",        "IMPORTO",          "CODIVA",               "PERCPROVVIGIONE",
              "PREZZOFORZATO",  "AGENTE",         "CONTO",            "PREZZOLISTINO",        "PREZZOACQUISTO",
              "SCONTOAPPLICATO", "NOTE",          "QDISPCREAZ",       "SERIALE",              "UBICAZIONE",
              "DATASCADENZA"});
    return c;
}

TEsitoRipetizioni RipetiCorrisp(TTabXForm& ctx, TDataModuleLert& dm, const TCorrispDaRipetere& sorgente, int n,
                                const std::function<void(const QString& id)>& stampa)
{
    TEsitoRipetizioni esito;
    // Starts on the source, so the list has a receipt to stand on when no copy is made.
    esito.UltimoID = sorgente.ID;
    plat::Database& db = ctx.IBDatabase1;
    plat::Transaction& tr = ctx.IBTransaction1;
    try {
        tr.startIfNeeded();
        const QStringList testata = presenti(ColonneCopiaTestataCorrisp(), colonneArchivio(db, tr, QStringLiteral("CORRISP")));
        const QStringList righe = presenti(ColonneCopiaRigheCorrisp(), colonneArchivio(db, tr, QStringLiteral("RCORRISP")));
        const QString t = testata.join(QStringLiteral(", ")), r = righe.join(QStringLiteral(", "));
        // Values match columns by position. With t equal to "LINEA, NOTE" the text ends in
        // "SCARICATO, LINEA, NOTE) SELECT :ID_NUOVO, :NDOCUMENTO, 0, 0, 0, LINEA, NOTE FROM
        // CORRISP", so a column added before t needs its value at the same place.
        TCopia copiaTestata(db, tr,
                            QStringLiteral("INSERT INTO CORRISP (ID, NDOCUMENTO, FATTURATO, STAMPATO, SCARICATO, ") + t +
                                QStringLiteral(") SELECT :ID_NUOVO, :NDOCUMENTO, 0, 0, 0, ") + t +
                                QStringLiteral(" FROM CORRISP WHERE ID = :ID_ORIGINE"));
        TCopia copiaRighe(db, tr,
                          QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, ") + r +
                              QStringLiteral(") SELECT :CODICEDOCUMENTO_NUOVO, ") + r +
                              QStringLiteral(" FROM RCORRISP WHERE CODICEDOCUMENTO = :CODICEDOCUMENTO_ORIGINE"));
        ctx.SetV(kNCopie, QStringLiteral("1"));
        // The first pass just prints the source: n = 3 gives three prints and two copies, n = 1 no
        // copy.
        for (int i = 1; i <= n; ++i) {
            QString corrente = sorgente.ID;
            if (i > 1) {
                // The line stays held from its number to the commit of the copy.
                TTenutaNumerazione tenuta(dm);
                // Declared after the hold on the numbering, so an exception destroys this scope
                // first and the hold is given up after it.
                TAmbitoScrittura ambito(db, tr);
                // Text that is not a number converts to 0 and is refused by the next check.
                const qint64 nuovo = ctx.ValoreGeneratore(QStringLiteral("IDCORRISPCOUNTER")).toLongLong();
                if (nuovo <= 0) throw plat::DbError(QStringLiteral("generatore IDCORRISPCOUNTER non disponibile"));
                const QString numero = dm.NumeroDocumentoCorrisp(sorgente.Linea, sorgente.Data);
                const qint64 origine = sorgente.ID.toLongLong();
                // A missing number is bound as NULL, not as an empty string.
                copiaTestata.Esegui(ambito, {{QStringLiteral("ID_NUOVO"), nuovo},
                                             {QStringLiteral("NDOCUMENTO"), numero.isEmpty() ? QVariant() : QVariant(numero)},
                                             {QStringLiteral("ID_ORIGINE"), origine}});
                // Same write scope as the header, so a failure here also leaves the header
                // uncommitted.
                copiaRighe.Esegui(ambito, {{QStringLiteral("CODICEDOCUMENTO_NUOVO"), nuovo},
                                           {QStringLiteral("CODICEDOCUMENTO_ORIGINE"), origine}});
                // Stored before it is printed: a printed receipt stays.
                ambito.Conferma();
                tenuta.Libera();
                corrente = QString::number(nuovo);
                // Counted after the commit and before the print. If the second copy of n = 5 fails
                // to be stored, Copie is 1, Stampe is 2 and UltimoID is the first copy; if its
                // print throws instead, Copie is 2 and Stampe stays 2.
                ++esito.Copie;
                esito.UltimoID = corrente;
            }
            stampa(corrente);
            ++esito.Stampe;
        }
    } catch (const ErroreScrittura& e) {
        esito.Errore = e.testo();
    } catch (const std::exception& e) {
        esito.Errore = testo(e);
    }
    // Outside the first try, so the copy count is restored after a failed run as well.
    try {
        ctx.SetV(kNCopie, dm.ValoreTabX(kNCopie, false));
    } catch (const std::exception&) {
        // The next print asks its copies again in any case.
    }
    return esito;
}

void FrameCorrispEdit1_1ButtonRipetizioniClick(TCorrispForm& f)
{
    if (!f.ScritturaConsentita()) return;
    if (f.ListaVuota()) {
        Avviso(QStringLiteral("Nessun corrispettivo selezionato"));
        return;
    }
    // Kept outside the loop, so a refused answer is still there when the question is asked again.
    QString risposta = QStringLiteral("1");
    int n = 0;
    for (;;) {
        if (!InputQuery(QStringLiteral("Ripetizione documento"), QStringLiteral("Numero ripetizioni"), risposta, &f))
            return;
        bool intero = false;
        // Blanks around the number are accepted; "2,5", letters, an empty answer or a value beyond
        // the range of int are not.
        n = risposta.trimmed().toInt(&intero);
        if (!intero) {
            Avviso(QStringLiteral("Numero inserito non corretto"));
            continue;
        }
        if (n <= 0) {
            Avviso(QStringLiteral("Inserire un numero ripetizioni maggiore di 0"));
            continue;
        }
        break;
    }
    TCorrispDaRipetere s;
    s.ID = f.IdListaCorrente();
    s.Linea = f.CampoLista(QStringLiteral("LINEA"));
    // A missing or null date leaves s.Data an invalid QDate, and the copies' number is then asked
    // with it.
    if (plat::Field* d = f.QueryLista.findField(QStringLiteral("DATADOCUMENTO")); d && !d->isNull()) s.Data = d->asDate();
    TTabXForm* ctx = f.Contesto();
    // The captures by reference hold because the callback runs before RipetiCorrisp returns. The
    // copy count is read at each print, when the run has already set it to "1".
    const TEsitoRipetizioni esito = RipetiCorrisp(*ctx, *f.ModuloDocumenti(), s, n, [&](const QString& id) {
        TRichiestaApertura r;
        r.Modo = QStringLiteral("Stampa");
        r.Codice = id;
        r.Valori[QStringLiteral("NCopie")] = ctx->GetV(kNCopie);
        f.ApriFinestraEditor(FinestreCorrisp::StCorrisp(), r);
    });
    if (!esito.Errore.isEmpty()) {
        Errore(QStringLiteral("Errore interno durante la ripetizione:\r") + esito.Errore +
               QStringLiteral("\r\rCopie create prima dell'errore: ") + QString::number(esito.Copie) +
               QStringLiteral(" (restano in archivio)"));
        // The copies made are in the list; with none it stays as it was.
        if (esito.Copie == 0) return;
    }
    // Also reached after a run that failed with some copies stored, to show them.
    f.AggiornaLista(esito.UltimoID);
}

} // namespace warf
