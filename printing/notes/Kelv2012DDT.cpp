// The size-grid filler of the model KELV2012: one header row, and one line
// per article and carton type with the pieces of each size in the slots of
// the grid (printing/core/RigheGrigliaTaglie), every line on page 1.
#include <QHash>
#include <map>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/RigheGrigliaTaglie.h"
#include "printing/core/LetturaStampa.h"
#include "printing/notes/StDDTForm.h"
#include "printing/notes/TabelleStampaDDT.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Fills the print tables of the size-grid layout from one note. The header values are gathered
// from the note's row and the lookup tables its codes point to, then written as a single row under
// the code of a new session. The lines are then left to the shared grid writer, which works in the
// same session. A header failure is shown and remembered while the lines are still attempted, and
// the result is true when both parts succeed.
QString testo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

// Street and house number are joined as "Via Roma, 12"; without a number the street stands alone.
QString indirizzo(const QVariantMap& m)
{
    const QString via = testo(m, "INDIRIZZO"), civico = testo(m, "NUMEROCIVICO");
    return civico.isEmpty() ? via : via + QStringLiteral(", ") + civico;
}

// The names are taken from the table's declaration once, at the first call, and kept for the life
// of the program. A column added to the declaration thus enters the header insert without a change
// here.
const QStringList& colonneTestata()
{
    static const QStringList c = [] {
        QStringList l;
        for (const ColumnDecl& d : TabellaStDDT2Testate().columns) l << d.name;
        return l;
    }();
    return c;
}

} // namespace

bool TStDDTForm::PopolaTabelleKelv2012()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    // 1. The session.
    TSessioneStampa& s = NuovaSessione(TEliminazioneSessione::UnaTransazione);
    const qint64 id = IdDocumento.toLongLong();
    // Any value other than "F" is treated as a customer, which decides the party's table and the
    // code column filled below.
    const bool clienti = TipoCliFor != QLatin1String("F");

    // 2.-3. The header row.
    bool testataOk = true;
    try {
        const QVariantMap t = LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + checkedIdentifier(TabellaDocumento) +
                                                 QStringLiteral(" WHERE ID = :ID"),
                                        {{QStringLiteral("ID"), id}});
        // Reads one lookup row by its CODICE. An empty code skips the query and returns an empty
        // map, whose values read as null, so callers need no test of their own. The table name
        // goes into the SQL text and must be a literal from this code.
        auto per = [&](const char* tabella, const QVariant& valore) {
            if (valore.toString().trimmed().isEmpty()) return QVariantMap();
            return LeggiRiga(ctx, QStringLiteral("SELECT * FROM %1 WHERE CODICE = :K").arg(QLatin1String(tabella)),
                             {{QStringLiteral("K"), valore}});
        };
        const QVariantMap parte = clienti ? per("CLIENTI", t.value(QStringLiteral("CODICECLIENTE")))
                                          : per("FORNITO", t.value(QStringLiteral("CODICEFORNITORE")));
        const QVariantMap intestatario = per("CLIENTI", t.value(QStringLiteral("CODICEINTESTATARIOFATT")));
        const bool conIntestatario = !testo(t, "CODICEINTESTATARIOFATT").isEmpty();
        const QVariantMap ag = clienti ? per("AGENTI", t.value(QStringLiteral("AGENTE"))) : QVariantMap();

        TScritturaStampa ins(s, TabellaStDDT2Testate(), colonneTestata(), true);
        // The values kept as read (no quote change), cut to their column.
        auto comeLetto = [&](const char* col, const QVariant& v) {
            // The declared column supplies the type and length for the value. A name that the
            // declaration does not hold writes nothing.
            for (const ColumnDecl& c : TabellaStDDT2Testate().columns)
                if (c.name == QLatin1String(col)) ins.ImpostaTalQuale(c.name, ValoreStampa(v, c, false));
        };
        ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
        // The layout has one header row, so its page number is fixed and matches the lines, which
        // are also on page 1.
        ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
        ins.Imposta(QStringLiteral("NDOCUMENTO"), t.value(QStringLiteral("NDOCUMENTO")));
        comeLetto("DATADOCUMENTO", t.value(QStringLiteral("DATADOCUMENTO")));
        ins.Imposta(QStringLiteral("NOTE1"), t.value(QStringLiteral("NOTE")));
        ins.Imposta(QStringLiteral("DESCRIZIONEVETTORE"), per("VETTORI", t.value(QStringLiteral("VETTORE"))).value(QStringLiteral("DESCRIZIONE")));
        ins.Imposta(QStringLiteral("CAUSALETRASPORTO"),
                    per("CAUTRAS", t.value(QStringLiteral("CAUSALETRASPORTO"))).value(QStringLiteral("DESCRIZIONE")));
        comeLetto("DATAINIZIOTRASP", t.value(QStringLiteral("DATAINIZIOTRASP")));
        comeLetto("ORAINIZIOTRASP", t.value(QStringLiteral("ORAINIZIOTRASP")));
        comeLetto("TRASPORTOACURA", t.value(QStringLiteral("TRASPORTOACURA")));
        ins.Imposta(QStringLiteral("PORTO"), per("PORTO", t.value(QStringLiteral("PORTO"))).value(QStringLiteral("DESCRIZIONE")));
        comeLetto("PESO", t.value(QStringLiteral("PESO")));
        // A missing package count is stored as 0 rather than null.
        ins.ImpostaTalQuale(QStringLiteral("COLLI"), t.value(QStringLiteral("COLLI")).isNull() ? 0 : t.value(QStringLiteral("COLLI")).toInt());
        comeLetto("ASPETTOBENI", t.value(QStringLiteral("ASPETTOBENI")));
        comeLetto("OPERATORE", t.value(QStringLiteral("OPERATORE")));
        ins.Imposta(QStringLiteral("OPERATOREDESCRIZIONE"),
                    per("OPERATOR", t.value(QStringLiteral("OPERATORE"))).value(QStringLiteral("DESCRIZIONE")));
        if (clienti) ins.Imposta(QStringLiteral("CODICECLIENTE"), t.value(QStringLiteral("CODICECLIENTE")));
        else ins.Imposta(QStringLiteral("CODICEFORNITORE"), t.value(QStringLiteral("CODICEFORNITORE")));
        ins.Imposta(QStringLiteral("PI"), parte.value(QStringLiteral("PI")));
        // When the note names an invoice holder, the main address block shows the holder and the
        // DEST columns below take the note's own party. Without a holder the party fills the main
        // block and the DEST columns are not set. The tax number, telephone and e-mail come from
        // the party in both cases.
        const QVariantMap& nome = conIntestatario ? intestatario : parte;
        ins.Imposta(QStringLiteral("RAGSOC"), nome.value(QStringLiteral("RAGSOC")));
        ins.Imposta(QStringLiteral("INDIRIZZO"), indirizzo(nome));
        for (const char* c : {"CAP", "CITTA", "PROVINCIA", "NAZIONE"}) ins.Imposta(QString::fromLatin1(c), nome.value(QString::fromLatin1(c)));
        if (conIntestatario) {
            ins.Imposta(QStringLiteral("RAGSOCDEST"), parte.value(QStringLiteral("RAGSOC")));
            ins.Imposta(QStringLiteral("INDIRIZZODEST"), indirizzo(parte));
            for (const char* c : {"CAP", "CITTA", "PROVINCIA", "NAZIONE"})
                ins.Imposta(QString::fromLatin1(c) + QStringLiteral("DEST"), parte.value(QString::fromLatin1(c)));
        }
        ins.Imposta(QStringLiteral("SERDOC"), t.value(QStringLiteral("SERDOC")));
        comeLetto("CODICEPAGAMENTO", t.value(QStringLiteral("CODICEPAGAMENTO")));
        ins.Imposta(QStringLiteral("DESCRIZIONEPAGAMENTO"),
                    per("PAGAMENT", t.value(QStringLiteral("CODICEPAGAMENTO"))).value(QStringLiteral("DESCRIZIONE")));
        if (clienti) {
            comeLetto("CODICEAGENTE", t.value(QStringLiteral("AGENTE")));
            ins.Imposta(QStringLiteral("DESCRIZIONEAGENTE"), ag.value(QStringLiteral("DESCRIZIONE")));
        }
        comeLetto("TELEFONO1", parte.value(QStringLiteral("TELEFONO1")));
        comeLetto("EMAIL", parte.value(QStringLiteral("EMAIL")));
        // INFO3 is copied for outgoing notes alone.
        if (!Carico) comeLetto("INFO3", t.value(QStringLiteral("INFO3")));
        ins.Esegui();
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il popolamento della tabella testate di appoggio per la stampa:") +
               QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
        // Remembered instead of returned at once: the line writer below still runs, and the
        // failure reaches the caller through the final return.
        testataOk = false;
    }

    // 4. The lines, committed with the header.
    if (!ScriviRigheGrigliaTaglie(ctx, s, TabellaRigheDocumento, id, TabellaStDDT2Righe(),
                                  InizioTipoCartone(dm->ModuloMagazzino->ValoreStdCompSeriali()), TPoliticaRigheGriglia{}))
        return false;
    // Lines written well do not hide a failed header.
    return testataOk;
}

} // namespace warf
