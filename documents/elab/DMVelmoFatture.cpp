// The headers of the documents made from transport notes: a sales invoice
// from an outgoing note, a purchase invoice (numbered by its line or by the
// caller) and a credit note from an incoming note. One rule, the kinds as
// data (TTipoTestataDaNota).
#include <QVariant>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

// What one header operation does besides the common steps.
struct TDataModuleVelmoElab::TTipoTestataDaNota {
    // Picks the insert method of the documents module. FatturaCarNum is the one case that passes
    // on the caller's number; the wrappers of the other kinds hand over an empty numeroFattura,
    // which is not read.
    enum class Inserimento { Fattura, FatturaCar, FatturaCarNum };

    // The table names and the holder column are joined into the SQL text as they stand, while the
    // values are bound. They must therefore stay fixed literals and not come from input.
    const char* tabellaNota;       // DDT or DDTCAR
    const char* tabellaDocumento;  // FATTURE or FATTURECAR
    // The holder column of the document, filled from the note's invoice
    // holder, else from the note's column of the same name.
    const char* colonnaIntestatario;
    Inserimento inserimento;
    // False for the credit note too, although it is written to FATTURE: it gets no PERCSCONTO, its
    // NOTE is the empty text and TIPIDOC is not read.
    bool vendita;     // the type's credit-note flag, the discount and the exemption wording
    bool protocollo;  // the revenue-office protocol is copied
    // Covers a database error of the header update alone; a failed insert or a failed clean-up
    // delete saves no statement.
    bool salvaIstruzione;  // a failed update goes to "Errore.sql"
    const char* documento;  // "fattura", "fattura di carico", "nota credito"
    const char* nota;       // "DDT", "DDT di carico"
};

namespace {

const QString kMancaTestoEsenzione =
    QStringLiteral("Errore: manca la personalizzazione del testo che giustifica l'esenzione. Settarlo in "
                   "Impostazioni - Inizializzazioni");

void errore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

// A database error carries its own text, so it is tried first; other exceptions fall back to
// what(), read as UTF-8.
QString testoErrore(const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// A text column of the note as a bound value: an empty text writes NULL.
QVariant testoONullo(plat::Query& q, const QString& colonna)
{
    const QString s = q.fieldByName(colonna).asString();
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Keeps the field's own type, for dates and numbers. Unlike testoONullo, it turns just a NULL into
// NULL and passes an empty text through unchanged.
QVariant valoreONullo(plat::Query& q, const QString& colonna)
{
    const plat::Field& f = q.fieldByName(colonna);
    return f.isNull() ? QVariant() : f.value();
}

// A NULL date becomes an empty text. The result goes into the exemption wording; the date column
// itself is bound through valoreONullo.
QString dataTesto(plat::Query& q, const QString& colonna)
{
    const plat::Field& f = q.fieldByName(colonna);
    return f.isNull() ? QString() : plat::dateToStr(f.asDate());
}

// Called from catch blocks: an exception leaving here would skip the error message and, in
// generaTestata, the deletion of the new header.
void rollbackSilenzioso(plat::Transaction& tr)
{
    try {
        if (tr.inTransaction()) tr.rollbackRetaining();
    } catch (const std::exception&) {
    }
}

} // namespace

// A discount up to the threshold, negative ones included, gives NULL. 0.01 becomes 10000
// millionths and gives NULL, 0.0100004 also rounds to 10000, while 0.010001 gives 10001 and is
// kept.
QVariant TDataModuleVelmoElab::PercScontoTestata(long double sconto)
{
    // Compared to the millionth, so that a stored 0,01 is the threshold.
    if (std::llround(static_cast<double>(sconto) * 1e6) <= 10000) return QVariant();
    // The rounding serves the comparison alone; the discount is returned unrounded.
    return QVariant(static_cast<double>(sconto));
}

// Works in three steps: read the note and collect the column values, let the documents module
// insert a bare header, then fill that header with one UPDATE. Returns the new ID, or 0 on
// failure. What fails before the insert needs no clean-up; what fails after it must pass through
// the deletion at the end.
int TDataModuleVelmoElab::generaTestata(const TTipoTestataDaNota& tipo, const QString& idNota,
                                        const QString& dataFattura, const QString& numeroFattura,
                                        const QString& tipoDocumento)
{
    TDataModuleLert* documenti = Documenti();
    if (!documenti) return 0;
    TTabXForm* ctx = Contesto();
    const QString tabellaNota = QString::fromLatin1(tipo.tabellaNota);
    const QString tabellaDoc = QString::fromLatin1(tipo.tabellaDocumento);
    const QString intestatario = QString::fromLatin1(tipo.colonnaIntestatario);
    const QString nota = QString::fromLatin1(tipo.nota);

    bool idValido = false;
    // An ID that is not a number, such as "12a", is bound as NULL. ID = NULL matches no row, so it
    // ends in the same "non trovato" message as an unknown note.
    const qint64 chiaveNota = idNota.trimmed().toLongLong(&idValido);

    // What is read of the note before anything is written.
    QString lineaDestinazione, intestatarioFattura, pagamento, clienteNota, protocollo, dataProtocollo;
    bool notaCredito = false, generaEsenzione = false;
    // Names and values travel together: the names build the SET list of the UPDATE and the same
    // list then supplies its parameters, so a column added here needs no second change.
    ParametriSql valori;
    try {
        // Everything committed so far, the previous headers of the group too.
        Transazione2.restart();
        // The query is a member shared with other methods, so it is closed before its text is
        // replaced and again on the ways out.
        QueryAux3.close();
        // The LEFT JOIN keeps a note whose line is not in LINEE; its destination line is then
        // empty. The trailing underscore of the alias keeps it apart from any column of the same
        // name brought in by N.*.
        ImpostaIstruzione(QueryAux3,
                          QStringLiteral("SELECT N.*, L.LINEADESTINAZIONE AS LINEADESTINAZIONE_ FROM ") + tabellaNota +
                              QStringLiteral(" N LEFT JOIN LINEE L ON L.NOME = N.LINEA WHERE N.ID = :ID"),
                          {{QStringLiteral("ID"), idValido ? QVariant(chiaveNota) : QVariant()}});
        QueryAux3.open();
        if (QueryAux3.eof()) {
            QueryAux3.close();
            errore(QStringLiteral("Errore interno: ") + nota + QLatin1Char(' ') + idNota + QStringLiteral(" non trovato"));
            return 0;
        }
        lineaDestinazione = QueryAux3.fieldByName(QStringLiteral("LINEADESTINAZIONE_")).asString();
        intestatarioFattura = QueryAux3.fieldByName(QStringLiteral("CODICEINTESTATARIOFATT")).asString();
        // With CODICEINTESTATARIOFATT "C7" and CODICECLIENTE "C3", a sales invoice is headed to
        // C7, while clienteNota stays C3 for the exemption wording. If both are empty the holder
        // is written as NULL.
        if (intestatarioFattura.isEmpty()) intestatarioFattura = QueryAux3.fieldByName(intestatario).asString();
        pagamento = QueryAux3.fieldByName(QStringLiteral("CODICEPAGAMENTO")).asString();
        clienteNota = QueryAux3.fieldByName(QStringLiteral("CODICECLIENTE")).asString();
        protocollo = QueryAux3.fieldByName(QStringLiteral("PROTOCOLLOESAGENZIAENTRATE")).asString();
        dataProtocollo = dataTesto(QueryAux3, QStringLiteral("DATAPROTESAGENZIAENTRATE"));
        generaEsenzione = QueryAux3.fieldByName(QStringLiteral("GENERARENOTEESENZIONE")).asString() == QLatin1String("1");

        auto valore = [&](const char* colonna, const QVariant& v) { valori.push_back({QString::fromLatin1(colonna), v}); };
        valore(tipo.colonnaIntestatario, intestatarioFattura.isEmpty() ? QVariant() : QVariant(intestatarioFattura));
        // Source and target names differ here, AGENTE to CODICEAGENTE, and again below for
        // CODICEPAGAMENTO, which fills PAGAMENTO.
        valore("CODICEAGENTE", testoONullo(QueryAux3, QStringLiteral("AGENTE")));
        valore("CODICEBANCA", testoONullo(QueryAux3, QStringLiteral("CODICEBANCA")));
        const QString banca = QueryAux3.fieldByName(QStringLiteral("BANCA")).asString();
        valore("BANCA", banca.isEmpty() ? QVariant() : QVariant(ApiciInAccento(banca)));
        valore("CODICEBANCAABI", testoONullo(QueryAux3, QStringLiteral("CODICEBANCAABI")));
        valore("CODICESPORTELLOCAB", testoONullo(QueryAux3, QStringLiteral("CODICESPORTELLOCAB")));
        valore("NCONTOCORRENTE", testoONullo(QueryAux3, QStringLiteral("NCONTOCORRENTE")));
        valore("PAGAMENTO", pagamento.isEmpty() ? QVariant() : QVariant(pagamento));
        valore("DECORRENZAPAGAMENTO", valoreONullo(QueryAux3, QStringLiteral("DECORRENZAPAGAMENTO")));
        valore("DIVISA", testoONullo(QueryAux3, QStringLiteral("DIVISA")));
        valore("MOSTRAINVALUTA", testoONullo(QueryAux3, QStringLiteral("MOSTRAINVALUTA")));
        valore("CAMBIO", valoreONullo(QueryAux3, QStringLiteral("CAMBIO")));
        valore("PAGATO", QStringLiteral("0"));
        valore("STAMPATO", QStringLiteral("0"));
        valore("REGISTRATO", QStringLiteral("0"));
        valore("SCARICATO", 0);
        // The note's charges are left out on purpose of this header, because giraNota adds them to
        // what it finds. For a note with transport 5, 0 + 5 gives 5; copying it here as well would
        // give 10.
        valore("SPESETRASPORTO", 0);
        valore("SPESEIMBALLO", 0);
        if (tipo.protocollo) {
            valore("PROTOCOLLOESAGENZIAENTRATE", protocollo.isEmpty() ? QVariant() : QVariant(ApiciInAccento(protocollo)));
            valore("DATAPROTESAGENZIAENTRATE", valoreONullo(QueryAux3, QStringLiteral("DATAPROTESAGENZIAENTRATE")));
        }
        // All values of the note have been copied out by now, so the same query can serve the
        // TIPIDOC lookup.
        QueryAux3.close();

        if (tipo.vendita) {
            ImpostaIstruzione(QueryAux3, QStringLiteral("SELECT FATTURANOTACREDITO FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO"),
                              {{QStringLiteral("TIPO"), tipoDocumento}});
            QueryAux3.open();
            // Only "N" marks a credit note; an unknown document type or another value leaves the
            // flag false. The flag is used later for the payment discount.
            notaCredito = !QueryAux3.eof() && QueryAux3.field(0)->asString() == QLatin1String("N");
            QueryAux3.close();
        }

        // The wording of the delivery customer's letter, not the holder's.
        QString dicitura;
        if (tipo.vendita && generaEsenzione) {
            documenti->ComponiDicituraLettEs(clienteNota, protocollo, dataProtocollo, dicitura);
            // Refused before the insert, so no document number is used and no header has to be
            // removed.
            if (dicitura.isEmpty()) {
                errore(kMancaTestoEsenzione);
                return 0;
            }
        }
        // Without a wording the note is the empty text, never NULL.
        valori.push_back({QStringLiteral("NOTE"), dicitura.isEmpty() ? QStringLiteral("") : ApiciInAccento(dicitura)});
    } catch (const std::exception& e) {
        QueryAux3.close();
        errore(QStringLiteral("Errore interno durante la creazione della ") + QString::fromLatin1(tipo.documento) +
               QStringLiteral(" dal ") + nota + QLatin1Char(' ') + idNota + QStringLiteral(":\r") + testoErrore(e));
        return 0;
    }

    QDate data;
    // An unreadable date does not stop the method here: an invalid QDate goes to the insert
    // method.
    if (!plat::strToDate(dataFattura.trimmed(), data)) data = QDate();
    QString idNuovo;
    try {
        // Starts false, so a kind without a case in the switch counts as a refused insert and
        // returns 0.
        bool inserita = false;
        switch (tipo.inserimento) {
        case TTipoTestataDaNota::Inserimento::Fattura:
            inserita = documenti->InserisciFattura(idNuovo, lineaDestinazione, data, tipoDocumento);
            break;
        case TTipoTestataDaNota::Inserimento::FatturaCar:
            inserita = documenti->InserisciFatturaCar(idNuovo, lineaDestinazione, data, tipoDocumento);
            break;
        case TTipoTestataDaNota::Inserimento::FatturaCarNum:
            // The argument order differs from the two calls above: the number comes second and the
            // line after the date. Both are QString, so swapping them would still compile.
            inserita = documenti->InserisciFatturaCarNum(idNuovo, numeroFattura, data, lineaDestinazione, tipoDocumento);
            break;
        }
        // A refused insert has been reported by the documents data module.
        if (!inserita) return 0;
    } catch (const std::exception& e) {
        // The numbering failed: nothing was stored.
        errore(QStringLiteral("Errore interno: impossibile inserire un nuovo record\r\n") + testoErrore(e));
        return 0;
    }
    const qint64 chiaveNuova = idNuovo.toLongLong();

    // Built before PERCSCONTO and ID join the values, hence PERCSCONTO is named by hand under the
    // same condition that binds it below. ID is passed as the key, which keeps it out of the SET
    // columns.
    const QString sql = TestoAggiornamento(tabellaDoc, [&] {
        QStringList colonne;
        for (const auto& [c, v] : valori) colonne << c;
        if (tipo.vendita) colonne << QStringLiteral("PERCSCONTO");
        return colonne;
    }(), {QStringLiteral("ID")});
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        // Computed inside the try because the header already exists: if the calculation throws,
        // the header must still be deleted. The discount follows the invoice holder, not the
        // note's customer.
        if (tipo.vendita)
            valori.push_back({QStringLiteral("PERCSCONTO"),
                              PercScontoTestata(documenti->CalcolaScontoPagamentoCliente(pagamento, intestatarioFattura,
                                                                                        notaCredito))});
        valori.push_back({QStringLiteral("ID"), chiaveNuova});
        try {
            tr.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &tr);
            ImpostaIstruzione(st, sql, valori);
            st.execQuery();
            st.close();
            // Committed before the ID is returned, so that giraNota, which restarts Transazione2
            // before reading, finds the completed header.
            tr.commitRetaining();
            return int(chiaveNuova);
        } catch (const plat::DbError&) {
            // This inner catch exists to save the statement with its values while both are at
            // hand; rethrowing leaves the rollback and the message to the outer catch.
            if (tipo.salvaIstruzione) SalvaErroreSql(sql, valori);
            throw;
        }
    } catch (const std::exception&) {
        // Undoes the failed update first, then control falls out of the catch to the deletion
        // below instead of returning.
        rollbackSilenzioso(tr);
        errore(QStringLiteral("Errore interno durante la creazione della ") + QString::fromLatin1(tipo.documento) +
               QLatin1Char(' ') + idNuovo + QStringLiteral(" dal ") + nota + QLatin1Char(' ') + idNota);
    }

    // The header inserted by this call does not outlive its failure: a 0
    // leaves no half-made document for the next run to trip over.
    try {
        // A separate unit of work after the rollback. Deleting the header alone is enough, since
        // this method writes no document rows.
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, QStringLiteral("DELETE FROM ") + tabellaDoc + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), chiaveNuova}});
        st.execQuery();
        st.close();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        rollbackSilenzioso(tr);
        // The ID is named because the incomplete document stays in the archive and the caller
        // still receives just 0.
        errore(QStringLiteral("Errore interno: impossibile eliminare la ") + QString::fromLatin1(tipo.documento) +
               QLatin1Char(' ') + idNuovo + QStringLiteral(" rimasta incompleta, che resta in archivio:\r") +
               testoErrore(e));
    }
    return 0;
}

int TDataModuleVelmoElab::GeneraTestataFTDaDDTI(const QString& idDDT, const QString& dataFattura,
                                                const QString& tipoDocumento)
{
    // The initialisers are positional: the three flags are vendita, protocollo and
    // salvaIstruzione, in that order, and swapping them would compile unnoticed.
    static const TTipoTestataDaNota tipo{"DDT",  "FATTURE", "CODICECLIENTE", TTipoTestataDaNota::Inserimento::Fattura,
                                         true,   true,      true,            "fattura",
                                         "DDT"};
    // The ID returned, as text, is the form in which GiraDDTSuFTI takes the invoice to append the
    // note's rows to.
    return generaTestata(tipo, idDDT, dataFattura, QString(), tipoDocumento);
}

int TDataModuleVelmoElab::GeneraTestataFTCarDaDDTCarI(const QString& idDDTCar, const QString& dataFattura,
                                                      const QString& tipoDocumento)
{
    static const TTipoTestataDaNota tipo{"DDTCAR", "FATTURECAR", "CODICEFORNITORE",
                                         TTipoTestataDaNota::Inserimento::FatturaCar,
                                         false, false, false, "fattura di carico", "DDT di carico"};
    return generaTestata(tipo, idDDTCar, dataFattura, QString(), tipoDocumento);
}

int TDataModuleVelmoElab::GeneraTestataFTCarNumDaDDTCarI(const QString& idDDTCar, const QString& dataFattura,
                                                         const QString& numeroFattura, const QString& tipoDocumento)
{
    // Differs from the descriptor of GeneraTestataFTCarDaDDTCarI in the insert kind alone, so a
    // change to one usually concerns the other.
    static const TTipoTestataDaNota tipo{"DDTCAR", "FATTURECAR", "CODICEFORNITORE",
                                         TTipoTestataDaNota::Inserimento::FatturaCarNum,
                                         false, false, false, "fattura di carico", "DDT di carico"};
    return generaTestata(tipo, idDDTCar, dataFattura, numeroFattura, tipoDocumento);
}

int TDataModuleVelmoElab::GeneraTestataNotaCredDaDDTCarI(const QString& idDDTCar, const QString& dataFattura,
                                                         const QString& tipoDocumento)
{
    // Reads the incoming note but writes a customer document: the fallback holder is the note's
    // CODICECLIENTE, not its supplier. The protocol columns are copied even though no exemption
    // wording is composed.
    static const TTipoTestataDaNota tipo{"DDTCAR", "FATTURE", "CODICECLIENTE", TTipoTestataDaNota::Inserimento::Fattura,
                                         false, true, false, "nota credito", "DDT di carico"};
    return generaTestata(tipo, idDDTCar, dataFattura, QString(), tipoDocumento);
}

} // namespace warf
