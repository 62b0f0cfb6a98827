#include "documents/core/controlli/ControlliRigheDocumento.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/AutNeg.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }
bool acceso(const QString& s) { return s.trimmed() == QLatin1String("1"); }
QString campo(const plat::Statement& q, const char* nome)
{
    return q.fieldByName(QString::fromLatin1(nome)).asString().trimmed();
}

// The statement of `sql` that `dm` keeps prepared (the checks run at every
// closing of a document's rows), set on `tr` with `parametri`.
plat::Statement& tenuta(TDataModuleLert& dm, plat::Database& db, plat::Transaction& tr, const QString& sql,
                        const ParametriSql& parametri)
{
    plat::Statement& st = IstruzioneTenuta(dm, db, tr, sql);
    ImpostaIstruzione(st, sql, parametri);
    return st;
}

} // namespace

bool ColonnaSemplice(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& colonna,
                     TIstruzioniPerTesto* preparate)
{
    const QString nome = colonna.trimmed().toUpper();
    if (nome.isEmpty()) return false;
    for (const QChar c : nome)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) || c.unicode() > 127) return false;
    if (!nome.at(0).isLetter()) return false;
    // The names compared as they are (blanks at the end do not count), so
    // that the catalogue's key finds the column.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                                       "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :TABELLA "
                                       "AND R.RDB$FIELD_NAME = :COLONNA AND F.RDB$COMPUTED_BLR IS NULL");
    std::optional<plat::Statement> propria;
    plat::Statement& q = preparate ? IstruzionePerTesto(*preparate, db, tr, sql) : propria.emplace(&db, &tr);
    ImpostaIstruzione(q, sql, {{QStringLiteral("TABELLA"), tabella.toUpper()}, {QStringLiteral("COLONNA"), nome}});
    q.execQuery();
    const bool semplice = !q.eof() && q.field(0).asInteger() > 0;
    q.close();
    return semplice;
}

// ---------------------------------------------------------------- negative stock

TNegativitaDocumento LeggiNegativita(plat::Database& db, TDataModuleLert& dm, const TPoliticaNegativita& p, qint64 id)
{
    TNegativitaDocumento n;
    TransazioneLettura lettura(&db, true);
    const QString testata =
        QStringLiteral("SELECT\n   A.LINEA,\n   A.TIPODOCUMENTO,\n   A.DATADOCUMENTO,\n   A.NDOCUMENTO,\n"
                       "   COALESCE(B.SEGNALAZIONENEGATIVI,0) AS SEGNA_NEG,\n   A.SCARICATO,\n"
                       "   COALESCE(C.COLLEGATOACLIOFOR,'C') AS CLI_FOR") +
            (p.SoloAccompagnatori ? QStringLiteral(",\n   A.ACC") : QString()) + QStringLiteral("\nFROM\n") +
            checkedIdentifier(p.Tabelle.Testata) +
            QStringLiteral(" A\n   LEFT JOIN LINEE B ON\n   (A.LINEA=B.NOME)\n   LEFT JOIN TIPIDOC C ON\n"
                           "   (A.TIPODOCUMENTO=C.TIPODOCUMENTO)\nWHERE\n   A.ID = :ID");
    plat::Statement& q = tenuta(dm, db, *lettura.get(), testata, {{QStringLiteral("ID"), id}});
    q.execQuery();
    // Each early answer closes the kept statement first.
    auto senza = [&q, &n] {
        q.close();
        return n;
    };
    if (q.eof()) return senza();
    const QString segnala = campo(q, "SEGNA_NEG");
    if (segnala.isEmpty() || segnala == QLatin1String("0")) return senza();
    if (p.SoloTipiCliente && campo(q, "CLI_FOR") != QLatin1String("C")) return senza();
    if (p.SoloAccompagnatori && campo(q, "ACC") != QLatin1String("1")) return senza();
    // Unloaded: "1" for an order, any positive count for a note.
    if (campo(q, "SCARICATO").toInt() > 0) return senza();
    n.DaVerificare = true;
    n.Linea = campo(q, "LINEA");
    n.Tipo = campo(q, "TIPODOCUMENTO");
    n.Numero = campo(q, "NDOCUMENTO");
    if (!q.fieldByName(QStringLiteral("DATADOCUMENTO")).isNull())
        n.Data = q.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    q.close();

    const QString documento = checkedIdentifier(p.Tabelle.ColonnaDocumento);
    const QString quantita = checkedIdentifier(p.Tabelle.ColonnaQuantita);
    ParametriSql par{{QStringLiteral("ID"), id},
                     {QStringLiteral("MAGAZZINO"), dm.ModuloMagazzino->MagazzinoCorrente.trimmed().toLongLong()},
                     {QStringLiteral("APERTURA"), dm.ModuloMagazzino->IDAperturaCorrente.trimmed().toLongLong()}};
    QString esclusioni;
    if (p.EscludiClassi) {
        int k = 0;
        for (const QString& c : dm.ValoreTabX(QStringLiteral("Class1EsclSegnalazNeg"), false).split(QLatin1Char(';'))) {
            if (c.trimmed().isEmpty()) continue;
            const QString nome = QStringLiteral("CLASSE%1").arg(k++);
            esclusioni += QStringLiteral("\n   AND (COALESCE(D.CLASSIFICAZIONE1,'') <> :") + nome + QLatin1Char(')');
            par.push_back({nome, c.trimmed()});
        }
    }
    // The articles are read only for the classifications left out.
    plat::Statement& a = tenuta(
        dm, db, *lettura.get(),
        QStringLiteral("SELECT\n   B.CODICEARTICOLO,\n   B.ESTENSIONECODICE,\n   SUM(COALESCE(B.") + quantita +
            QStringLiteral(",0)) AS QTA_TOT,\n   COALESCE(C.QUANTITAPRESENTE,0) AS QTA_PRES\nFROM\n") +
            checkedIdentifier(p.Tabelle.Righe) +
            QStringLiteral(" B\n   LEFT JOIN PROGMAG C ON\n   (B.CODICEARTICOLO=C.CODICE)\n"
                           "   AND(COALESCE(B.ESTENSIONECODICE,'')=COALESCE(C.ESTENSIONE,''))\n") +
            (esclusioni.isEmpty() ? QString()
                                  : QStringLiteral("   LEFT JOIN ANAMAG D ON\n   (B.CODICEARTICOLO=D.CODICE)\n"
                                                   "   AND(COALESCE(B.ESTENSIONECODICE,'')=COALESCE(D.ESTENSIONE,''))\n")) +
            QStringLiteral("WHERE\n   B.") + documento + QStringLiteral(" = :ID\n   AND C.MAGAZZINO = :MAGAZZINO\n   AND C.IDAPERTURA = :APERTURA") +
            esclusioni +
            QStringLiteral("\nGROUP BY\n   B.CODICEARTICOLO,\n   B.ESTENSIONECODICE,\n   C.QUANTITAPRESENTE\nHAVING\n"
                           "   (SUM(COALESCE(B.") + quantita + QStringLiteral(",0))>COALESCE(C.QUANTITAPRESENTE,0))\nORDER BY\n"
                           "   B.CODICEARTICOLO,\n   B.ESTENSIONECODICE"),
        par);
    for (a.execQuery(); !a.eof(); a.next())
        n.Articoli.push_back({campo(a, "CODICEARTICOLO"), campo(a, "ESTENSIONECODICE"),
                              a.fieldByName(QStringLiteral("QTA_TOT")).asFloat(),
                              a.fieldByName(QStringLiteral("QTA_PRES")).asFloat()});
    a.close();
    return n;
}

bool VerificaNegativitaDocumento(QWidget* owner, TDataModuleLert** cella, plat::Database& db,
                                 const TPoliticaNegativita& p, qint64 id, TModoVerificaNegativita modo)
{
    TNegativitaDocumento n;
    try {
        n = LeggiNegativita(db, **cella, p, id);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la verifica delle negatività"), testo(e)));
        return true;
    }
    for (const TArticoloNegativo& a : n.Articoli) {
        // The dialog takes whole quantities, as the authorisations do.
        TInsAutNegForm d(owner, cella, n.Linea, n.Tipo, n.Data, n.Numero, a.Codice, a.Estensione,
                         double(qint64(a.Totale)), double(qint64(a.Presente)));
        if (!d.DaAutorizzare) continue;
        if (modo == TModoVerificaNegativita::Autorizzazione) {
            d.showModal();
            continue;
        }
        if (modo == TModoVerificaNegativita::AutorizzazioneODomanda && d.showModal() == plat::mrOk) continue;
        if (plat::messageDlg(QStringLiteral("Attenzione: l'articolo ") + a.Codice + QLatin1Char(' ') + a.Estensione +
                                 QStringLiteral(" non è autorizzato per quantità negative.\r\nContinuare lo stesso?"),
                             plat::MsgType::Warning, plat::mbYes | plat::mbNo) != plat::mrYes)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- second unit

namespace {

// The line's wish and the column of the second-unit check, on `tr`, the
// setting already in `s`. Raises plat::DbError.
void preparaUDM2(plat::Database& db, TDataModuleLert& dm, plat::Transaction& tr, qint64 id, TSecondaUnita& s)
{
    plat::Statement& q = tenuta(dm, db, tr,
                                QStringLiteral("SELECT B.UDM2OBBLIGATORIA\nFROM ") + checkedIdentifier(s.Tabelle.Testata) +
                                    QStringLiteral(" A LEFT JOIN LINEE B ON\n(A.LINEA=B.NOME)\nWHERE A.ID = :ID"),
                                {{QStringLiteral("ID"), id}});
    q.execQuery();
    s.Chiesta = !q.eof() && campo(q, "UDM2OBBLIGATORIA") == QLatin1String("1");
    q.close();
    // The setting names the article column only after the catalogue says
    // it is one: any other text never enters a statement.
    if (s.Chiesta) s.ColonnaValida = ColonnaSemplice(db, tr, QStringLiteral("ANAMAG"), s.Colonna, &IstruzioniTenute(dm));
    s.Letta = true;
}

// The first row lacking the second unit, on `tr`. Raises plat::DbError.
void leggiRigheUDM2(plat::Database& db, TDataModuleLert& dm, plat::Transaction& tr, qint64 id, TSecondaUnita& s)
{
    const QString sql = QStringLiteral("SELECT A.NRIGA,A.CODICEARTICOLO,A.ESTENSIONECODICE\nFROM ") +
                        checkedIdentifier(s.Tabelle.Righe) +
                        QStringLiteral(" A LEFT JOIN ANAMAG B ON\n(A.CODICEARTICOLO=B.CODICE) AND\n"
                                       "(COALESCE(A.ESTENSIONECODICE,'')=COALESCE(B.ESTENSIONE,''))\n"
                                       "WHERE A.") +
                        checkedIdentifier(s.Tabelle.ColonnaDocumento) + QStringLiteral(" = :ID\nAND(B.") +
                        checkedIdentifier(s.Colonna.toUpper()) +
                        QStringLiteral(" IS NOT NULL)\nAND(COALESCE(A.NOTE,'') NOT CONTAINING '<Q UDM2=')\nORDER BY A.NRIGA");
    plat::Statement& r = tenuta(dm, db, tr, sql, {{QStringLiteral("ID"), id}});
    r.execQuery();
    s.Mancante = !r.eof();
    if (s.Mancante) {
        s.Riga = campo(r, "NRIGA");
        s.Articolo = r.fieldByName(QStringLiteral("CODICEARTICOLO")).asString() + QLatin1Char(' ') +
                     r.fieldByName(QStringLiteral("ESTENSIONECODICE")).asString();
        while (s.Articolo.endsWith(QLatin1Char(' '))) s.Articolo.chop(1);
    }
    r.close();
    s.RigheLette = true;
}

} // namespace

TSecondaUnita ImpostazioneUDM2Documento(TDataModuleLert& dm, const TTabelleDocumento& t)
{
    TSecondaUnita s;
    s.Tabelle = t;
    s.Colonna = dm.ValoreTabX(QStringLiteral("InfoUDM2"), false).trimmed();
    return s;
}

bool VerificaUDM2Documento(plat::Database& db, TDataModuleLert& dm, const TTabelleDocumento& t, qint64 id,
                           bool& avvisoColonnaDato, TSecondaUnita* preparata)
{
    TSecondaUnita propria;
    if (!preparata) propria = ImpostazioneUDM2Documento(dm, t);
    TSecondaUnita& s = preparata ? *preparata : propria;
    if (s.Colonna.isEmpty()) return true;
    // The reads still to do, in one read-only transaction.
    if (s.Errore.isEmpty() && (!s.Letta || (s.DaLeggere() && !s.RigheLette))) {
        try {
            TransazioneLettura tr(&db, true);
            if (!s.Letta) preparaUDM2(db, dm, *tr.get(), id, s);
            if (s.DaLeggere() && !s.RigheLette) leggiRigheUDM2(db, dm, *tr.get(), id, s);
        } catch (const std::exception& e) {
            s.Errore = testo(e);
        }
    }
    if (!s.Errore.isEmpty()) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la verifica della quantità UDM 2"), s.Errore));
        return true;
    }
    if (!s.Chiesta) return true;
    if (!s.ColonnaValida) {
        if (!avvisoColonnaDato) {
            avvisoColonnaDato = true;
            Avviso(QStringLiteral("Attenzione: l'impostazione InfoUDM2 (\"") + s.Colonna +
                   QStringLiteral("\") non indica una colonna dell'anagrafica articoli: il controllo della quantità UDM 2 "
                                  "non viene eseguito. Correggere l'impostazione."));
        }
        return true;
    }
    if (!s.Mancante) return true;
    Avviso(QStringLiteral("Attenzione: alla riga ") + s.Riga + QStringLiteral(" l'articolo ") + s.Articolo +
           QStringLiteral(" richiede la quantità UDM 2 obbligatoria"));
    return false;
}

// ---------------------------------------------------------------- validity checks of the rows

QString ProblemiTestoDocumento(plat::Database& db, TDataModuleLert& dm, const TPoliticaControlliTesto& p, qint64 id,
                               TSecondaUnita* udm2)
{
    const QString righe = checkedIdentifier(p.TabellaRighe);
    const QString& fine = p.FineRiga;
    struct Controllo {
        const char* impostazione;
        const char* condizione;
        const char* riga;
        bool soloCliente;
    };
    // A column counts as empty when it is null or 0; {QTA} is the
    // quantity column, {PREZZO?} and {QTA?} say that price and quantity
    // are there, {SENZAARTICOLO} that no article has the row's code and
    // extension.
    static const Controllo controlli[] = {
        {"ControlloTestoDoc1", "COALESCE(R.CODICEARTICOLO,'') <> '' AND {SENZAARTICOLO}",
         "- Inseriti degli articoli inesistenti", false},
        {"ControlloTestoDoc2", "COALESCE(R.CODICEARTICOLO,'') <> '' AND COALESCE(R.{QTA},0) = 0",
         "- Inseriti degli articoli senza quantità", false},
        {"ControlloTestoDoc3", "{PREZZO?} AND COALESCE(R.{QTA},0) = 0", "- Inseriti dei prezzi senza quantità", false},
        {"ControlloTestoDoc4", "{QTA?} AND COALESCE(R.PREZZOUNITARIO,0) = 0", "- Inserite delle quantità senza prezzi",
         false},
        {"ControlloTestoDoc5", "{PREZZO?} AND COALESCE(R.CODIVA,0) = 0", "- Inseriti dei prezzi senza codici IVA", false},
        {"ControlloTestoDoc6", "{PREZZO?} AND (R.AGENTE IS NULL OR R.AGENTE = '' OR R.AGENTE = '0')",
         "- Inseriti dei prezzi senza agente", true},
        {"ControlloTestoDoc7", "{PREZZO?} AND COALESCE(R.PERCPROVVIGIONE,0) = 0",
         "- Inseriti dei prezzi senza percentuale provvigione", true},
    };
    const QString documento = checkedIdentifier(p.ColonnaDocumento);
    const QString quantita = checkedIdentifier(p.ColonnaQuantita);
    auto presente = [&p](const QString& colonna) {
        return p.PresenteSeDiversoDaZero ? QStringLiteral("COALESCE(R.%1,0) <> 0").arg(colonna)
                                         : QStringLiteral("R.%1 IS NOT NULL").arg(colonna);
    };
    // The rows alone, or joined to their article as A (one row for each
    // article of the code and extension, none giving nulls).
    auto condizione = [&](const char* testo, bool unite) {
        return QString::fromLatin1(testo)
            .replace(QStringLiteral("{SENZAARTICOLO}"),
                     unite ? QStringLiteral("A.CODICE IS NULL")
                           : QStringLiteral("NOT EXISTS (SELECT 1 FROM ANAMAG A WHERE A.CODICE = R.CODICEARTICOLO AND "
                                            "COALESCE(A.ESTENSIONE,'') = COALESCE(R.ESTENSIONECODICE,''))"))
            .replace(QStringLiteral("{PREZZO?}"), presente(QStringLiteral("PREZZOUNITARIO")))
            .replace(QStringLiteral("{QTA?}"), presente(quantita))
            .replace(QStringLiteral("{QTA}"), quantita);
    };
    QString problemi;
    std::vector<const Controllo*> attivi;
    for (const Controllo& c : controlli)
        if (acceso(dm.ValoreTabX(QString::fromLatin1(c.impostazione), false)) && !(c.soloCliente && p.Fornitore))
            attivi.push_back(&c);
    const bool collegati = acceso(dm.ValoreTabX(QStringLiteral("ControlloTestoDoc8"), false));
    if (attivi.empty() && !collegati) return problemi;
    TransazioneLettura t(&db, true);
    // The second unit's line and column, then its rows found by this read
    // too, when they are the same rows; a failed read of the line or the
    // catalogue is the second unit's, told at its turn.
    const bool righeUDM2 = udm2 && !udm2->Colonna.isEmpty() && !udm2->RigheLette &&
                           udm2->Tabelle.Righe.compare(p.TabellaRighe, Qt::CaseInsensitive) == 0 &&
                           udm2->Tabelle.ColonnaDocumento.compare(p.ColonnaDocumento, Qt::CaseInsensitive) == 0;
    if (righeUDM2 && !udm2->Letta && udm2->Errore.isEmpty()) {
        try {
            preparaUDM2(db, dm, *t.get(), id, *udm2);
        } catch (const std::exception& e) {
            udm2->Errore = testo(e);
        }
    }
    const bool conUDM2 = righeUDM2 && udm2->Letta && udm2->DaLeggere();

    // One read of the rows for every check switched on. Without the linked
    // articles, each check's condition over all the rows, as one row.
    std::vector<bool> falliti(attivi.size(), false);
    auto segnati = [&] {
        for (size_t i = 0; i < attivi.size(); ++i)
            if (falliti[i]) problemi += QString::fromUtf8(attivi[i]->riga) + fine;
    };
    if (!collegati && !conUDM2) {
        QStringList massimi;
        for (const Controllo* c : attivi)
            massimi << QStringLiteral("MAX(IIF(%1, 1, 0))").arg(condizione(c->condizione, false));
        plat::Statement& st = tenuta(dm, db, *t.get(),
                                     QStringLiteral("SELECT ") + massimi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                         righe + QStringLiteral(" R WHERE R.") + documento + QStringLiteral(" = :ID"),
                                     {{QStringLiteral("ID"), id}});
        st.decodeRows = false;
        st.execQuery();
        for (size_t i = 0; i < attivi.size() && !st.eof(); ++i) falliti[i] = st.integerAt(int(i)) > 0;
        st.close();
        segnati();
        return problemi;
    }
    // With the linked articles: every row whose article names one must find
    // it in the document, at the same quantity. The rows joined to their
    // articles in the rows' order, each with its conditions (and, for the
    // second unit, its number and whether it lacks the unit): the rows by
    // article and extension (none taken as "0") with their quantities,
    // every row that some article of its code names a linked one of, then
    // each of these against the first (a statement per row would cost a
    // document's length squared). A row met again for another article of
    // its code counts once among the rows and the conditions.
    struct Quantita {
        bool nulla;
        double valore;
    };
    struct Collegata {
        QString voce, articolo, estensione;
        Quantita quantita;
    };
    std::map<std::pair<QString, QString>, std::vector<Quantita>> perArticolo;
    std::vector<Collegata> conCollegato;
    QSet<QByteArray> viste;
    auto estensione = [](const QString& e) { return e.isEmpty() ? QStringLiteral("0") : e; };
    auto voce = [&p](const QString& codice, const QString& estensione) {
        if (p.VociCodiceEstensione) return codice + QLatin1Char(' ') + estensione;
        const QString s = (codice + QLatin1Char(' ') + estensione).trimmed();
        return s.contains(QLatin1Char(' ')) ? QLatin1Char('"') + s + QLatin1Char('"') : s;
    };
    QString flag;
    for (size_t i = 0; i < attivi.size(); ++i) flag += QStringLiteral(", IIF(%1, 1, 0)").arg(condizione(attivi[i]->condizione, true));
    const int colonnaUDM2 = 6 + int(attivi.size());
    if (conUDM2)
        flag += QStringLiteral(", R.NRIGA, IIF(A.") + checkedIdentifier(udm2->Colonna.toUpper()) +
                QStringLiteral(" IS NOT NULL AND COALESCE(R.NOTE,'') NOT CONTAINING '<Q UDM2=', 1, 0)");
    const QString unite = QStringLiteral("SELECT CAST(R.RDB$DB_KEY AS VARCHAR(8) CHARACTER SET OCTETS), R.CODICEARTICOLO, "
                                         "COALESCE(R.ESTENSIONECODICE,''), R.") +
                          quantita + QStringLiteral(", A.CODICEARTCOLL, A.ESTCODICEARTCOLL") + flag + QStringLiteral(" FROM ") +
                          righe +
                          QStringLiteral(" R LEFT JOIN ANAMAG A ON (A.CODICE = R.CODICEARTICOLO AND "
                                         "COALESCE(A.ESTENSIONE,'') = COALESCE(R.ESTENSIONECODICE,'')) WHERE R.") +
                          documento + QStringLiteral(" = :ID ORDER BY R.NRIGA");
    plat::Statement& st = tenuta(dm, db, *t.get(), unite, {{QStringLiteral("ID"), id}});
    st.decodeRows = false;
    auto testo = [&st](int i) { return QString::fromUtf8(st.textAt(i).data(), st.textAt(i).size()).trimmed(); };
    for (st.execQuery(); !st.eof(); st.next()) {
        const QString codice = testo(1), est = testo(2);
        const Quantita qa{st.isNullAt(3), st.numberAt(3)};
        const QByteArray chiave(st.textAt(0).data(), st.textAt(0).size());
        if (!viste.contains(chiave)) {
            viste.insert(chiave);
            for (size_t i = 0; i < attivi.size(); ++i) falliti[i] = falliti[i] || st.integerAt(int(i) + 6) > 0;
            if (!codice.isEmpty()) perArticolo[{codice, estensione(est)}].push_back(qa);
        }
        if (conUDM2 && !udm2->Mancante && st.integerAt(colonnaUDM2 + 1) > 0) {
            // The row's number, code and extension as the second-unit check names them.
            udm2->Mancante = true;
            udm2->Riga = st.isNullAt(colonnaUDM2) ? QString() : QString::number(st.integerAt(colonnaUDM2));
            udm2->Articolo = QString::fromUtf8(st.textAt(1).data(), st.textAt(1).size()) + QLatin1Char(' ') +
                             QString::fromUtf8(st.textAt(2).data(), st.textAt(2).size());
            while (udm2->Articolo.endsWith(QLatin1Char(' '))) udm2->Articolo.chop(1);
        }
        const QString collegato = collegati ? testo(4) : QString();
        if (!collegato.isEmpty()) conCollegato.push_back({voce(codice, est), collegato, estensione(testo(5)), qa});
    }
    st.close();
    if (conUDM2) udm2->RigheLette = true;
    segnati();
    QStringList mancanti, diversi;
    static const std::vector<Quantita> nessuna;
    for (const Collegata& r : conCollegato) {
        const auto trovati = perArticolo.find({r.articolo, r.estensione});
        const std::vector<Quantita>& collegati = trovati == perArticolo.end() ? nessuna : trovati->second;
        const Quantita& qa = r.quantita;
        const int presenti = int(collegati.size());
        const int uguali = int(std::count_if(collegati.begin(), collegati.end(), [&qa](const Quantita& c) {
            return c.nulla == qa.nulla && (c.nulla || c.valore == qa.valore);
        }));
        if (presenti == 0)
            mancanti << r.voce;
        else if (p.VociCodiceEstensione)
            for (int k = uguali; k < presenti; ++k) diversi << r.voce;
        else if (uguali == 0)
            diversi << r.voce;
    }
    if (!mancanti.isEmpty())
        problemi += QStringLiteral("- Mancano gli articoli collegati a: ") + mancanti.join(QLatin1Char(',')) + fine;
    if (!diversi.isEmpty())
        problemi += QStringLiteral("- Differenza di quantità negli articoli collegati a: ") + diversi.join(QLatin1Char(',')) + fine;
    return problemi;
}

bool ConfermaProblemiTesto(const QString& problemi, const QString& fineRiga)
{
    return plat::messageDlg(QStringLiteral("Attenzione. Il testo non supera i controlli di validità:") + fineRiga + problemi +
                                fineRiga + QStringLiteral("Procedere lo stesso?"),
                            plat::MsgType::Warning, plat::mbYes | plat::mbNo) == plat::mrYes;
}

// ---------------------------------------------------------------- VAT codes, quantities, prices and amounts

bool ControlloCodIvaDocumento(plat::Database& db, const TPoliticaControlliTesto& p, qint64 id)
{
    TransazioneLettura t(&db);
    plat::Query q(&db, t.get());
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT COUNT(*) FROM ") + checkedIdentifier(p.TabellaRighe) + QStringLiteral(" R WHERE R.") +
                          checkedIdentifier(p.ColonnaDocumento) +
                          QStringLiteral(" = :ID AND COALESCE(R.IMPORTO,0) <> 0 AND COALESCE(R.CODIVA,0) = 0"),
                      {{QStringLiteral("ID"), id}});
    q.open();
    return q.field(0)->asInteger() == 0;
}

bool ControlloQtaPrezzoImportoDocumento(plat::Database& db, TDataModuleLert& dm, const TPoliticaControlliTesto& p,
                                        qint64 id)
{
    QStringList condizioni{QStringLiteral("R.NRIGA IS NULL")};
    const struct {
        const char* impostazione;
        QString colonna;
    } valori[] = {{"ControlloQuantita", checkedIdentifier(p.ColonnaQuantita)},
                  {"ControlloPrezzo", QStringLiteral("PREZZOUNITARIO")},
                  {"ControlloImporto", QStringLiteral("IMPORTO")}};
    for (const auto& v : valori)
        if (acceso(dm.ValoreTabX(QString::fromLatin1(v.impostazione), false)))
            condizioni << QStringLiteral("COALESCE(R.%1,0) = 0").arg(v.colonna);
    TransazioneLettura t(&db);
    plat::Query q(&db, t.get());
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT COUNT(*) FROM ") + checkedIdentifier(p.TabellaRighe) + QStringLiteral(" R WHERE R.") +
                          checkedIdentifier(p.ColonnaDocumento) +
                          QStringLiteral(" = :ID AND COALESCE(R.CODICEARTICOLO,'') <> '' AND (") +
                          condizioni.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                      {{QStringLiteral("ID"), id}});
    q.open();
    return q.field(0)->asInteger() == 0;
}

} // namespace warf
