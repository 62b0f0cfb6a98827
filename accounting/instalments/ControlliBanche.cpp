// The bank checks on the instalments of an editing session: before the
// bank-receipt file is written and before instalments are printed.
#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Avviso.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

QString tra(const QString& testo) { return QLatin1Char('"') + testo + QLatin1Char('"'); }

QString campo(const plat::Statement& s, const char* nome) { return s.fieldByName(QLatin1String(nome)).asString(); }

// A finding with the instalment's document data (none when the statement
// found no row) and the person it names.
TSegnalazioniScad segnalazione(const plat::Statement& s, const QString& persona, const QString& messaggio,
                               bool bloccante)
{
    TSegnalazioniScad r;
    if (!s.eof()) {
        r.DataDocumento = s.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        r.NumeroDocumento = campo(s, "NUMERODOCUMENTO");
        r.NumeroRata = qint32(s.fieldByName(QStringLiteral("NUMERORATA")).asInt64());
    }
    r.CodicePersona = persona;
    r.Messaggio = messaggio;
    r.Bloccante = bloccante;
    return r;
}

// Bank descriptions are compared in their stored form, where "´" stands
// for a typed quote.
QString formaMemorizzata(QString testo) { return testo.replace(QLatin1Char('\''), QStringLiteral("´")); }

} // namespace

void TDataModuleScadPagF::CheckDiscrepanzeDatiBancari(qint32 sessione, const ArrayOfInteger& chiavi,
                                                      ArrayOfSegnalazioniScad& segnalazioni)
{
    segnalazioni.clear();
    plat::Database& db = Contesto()->IBDatabase1;
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    const QString sql = QStringLiteral(
        "SELECT E.DATADOCUMENTO, E.NUMERODOCUMENTO, E.NUMERORATA, E.CODICEPERSONA, E.DESCRIZIONEBANCA, "
        "E.CODICEBANCAABI, E.CODICESPORTELLOCAB, C.CODICE AS CLIENTE, C.DESCRIZIONEBANCA AS DESCRIZIONECLIENTE, "
        "C.CODICEBANCAABI AS ABICLIENTE, C.CODICESPORTELLOCAB AS CABCLIENTE FROM EDITASCA E "
        "LEFT JOIN CLIENTI C ON C.CODICE = E.CODICEPERSONA WHERE E.CODICESESSIONE = :SESSIONE AND E.CODICEINTERNO = :CHIAVE");
    for (qint32 chiave : chiavi) {
        ImpostaIstruzione(s, sql, {{QStringLiteral("SESSIONE"), sessione}, {QStringLiteral("CHIAVE"), chiave}});
        s.execQuery();
        if (s.eof()) {
            s.close();
            continue;
        }
        const QString persona = campo(s, "CODICEPERSONA");
        const auto avviso = [&](const QString& messaggio) {
            segnalazioni.append(segnalazione(s, persona, messaggio, false));
        };
        if (s.fieldByName(QStringLiteral("CLIENTE")).isNull())
            avviso(QStringLiteral("Cliente %1 non codificato").arg(tra(persona)));
        const QString descrizione = campo(s, "DESCRIZIONEBANCA"), descrizioneCliente = campo(s, "DESCRIZIONECLIENTE");
        if (!descrizioneCliente.isEmpty() && formaMemorizzata(descrizioneCliente) != formaMemorizzata(descrizione))
            avviso(QStringLiteral("Descrizione banca diversa tra la scadenza (%1) e l'anagrafica cliente (%2)")
                       .arg(tra(descrizione), tra(descrizioneCliente)));
        const struct {
            const char *colonna, *colonnaCliente, *nome;
        } codici[] = {{"CODICEBANCAABI", "ABICLIENTE", "ABI"}, {"CODICESPORTELLOCAB", "CABCLIENTE", "CAB"}};
        for (const auto& c : codici) {
            const QString suo = campo(s, c.colonna), delCliente = campo(s, c.colonnaCliente);
            if (!delCliente.isEmpty() && delCliente != suo)
                avviso(QStringLiteral("Codice %1 diverso tra la scadenza (%2) e l'anagrafica cliente (%3)")
                           .arg(QLatin1String(c.nome), tra(suo), tra(delCliente)));
        }
        s.close();
    }
}

void TDataModuleScadPagF::CheckRiBa(qint32 bancaDitta, qint32 sessione, const ArrayOfInteger& chiavi,
                                    ArrayOfSegnalazioniScad& segnalazioni)
{
    segnalazioni.clear();
    TTabXForm* ctx = Contesto();
    const QString codiceBanca = QString::number(bancaDitta);
    TBanca banca;
    if (!DecodificaBanca(bancaDitta, banca))
        throw EAvviso(QStringLiteral("Attenzione: Codice ns. banca %1 non trovato").arg(tra(codiceBanca)));
    if (banca.CODICEBANCAABI.trimmed().isEmpty() || banca.CODICESPORTELLOCAB.trimmed().isEmpty())
        throw EAvviso(QStringLiteral("Attenzione: ABI e/o CAB ns. banca (%1) mancanti").arg(tra(codiceBanca)));
    const auto vuoto = [&](const char* nome) { return ctx->ValoreTabX(QLatin1String(nome), false).trimmed().isEmpty(); };
    const struct {
        const char *parametro, *messaggio;
    } ditta[] = {
        {"FTE_RagSocCedente", "Attenzione: Ragione Sociale ditta non impostata"},
        {"FTE_IndirizzoCedente", "Attenzione: Indirizzo ditta non impostato"},
        {"FTE_CapCedente", "Attenzione: Cap ditta non impostato"},
        {"FTE_CittaCedente", "Attenzione: Città ditta non impostata"},
        {"FTE_ProvinciaCedente", "Attenzione: Provincia ditta non impostata"},
    };
    for (const auto& d : ditta)
        if (vuoto(d.parametro)) throw EAvviso(QString::fromUtf8(d.messaggio));
    if (vuoto("FTE_PICedente") && vuoto("FTE_CFCedente"))
        throw EAvviso(QStringLiteral("Attenzione: Partita IVA e Codice Fiscale non impostati"));
    const bool alternativo = ctx->ValoreTabX(QStringLiteral("AbilitaCodPersAlternativo"), false) == QLatin1String("1");

    plat::Database& db = ctx->IBDatabase1;
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get()), cliente(&db, tr.get());
    for (qint32 chiave : chiavi) {
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT DATADOCUMENTO, NUMERODOCUMENTO, NUMERORATA, CODICEPERSONA, "
                                         "CODICEPERSONAALTERNATIVO, CODICEBANCAABI, CODICESPORTELLOCAB FROM EDITASCA "
                                         "WHERE CODICESESSIONE = :SESSIONE AND CODICEINTERNO = :CHIAVE"),
                          {{QStringLiteral("SESSIONE"), sessione}, {QStringLiteral("CHIAVE"), chiave}});
        s.execQuery();
        // No row: no payer, and the finding without document data.
        QString pagatore = s.eof() ? QString() : campo(s, "CODICEPERSONAALTERNATIVO");
        if (!s.eof() && (!alternativo || pagatore.trimmed().isEmpty())) pagatore = campo(s, "CODICEPERSONA");
        const auto trovato = [&](const QString& messaggio, bool bloccante) {
            segnalazioni.append(segnalazione(s, pagatore, messaggio, bloccante));
        };
        if (pagatore.isEmpty()) {
            trovato(QStringLiteral("Codice cliente %1 non trovato in anagrafica").arg(tra(pagatore)), true);
            s.close();
            continue;
        }
        ImpostaIstruzione(cliente, QStringLiteral("SELECT PI, PIESTERA, CF FROM CLIENTI WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), pagatore}});
        cliente.execQuery();
        const bool identificato = !cliente.eof() && !(campo(cliente, "PI").trimmed().isEmpty() &&
                                                      campo(cliente, "PIESTERA").trimmed().isEmpty() &&
                                                      campo(cliente, "CF").trimmed().isEmpty());
        cliente.close();
        if (!identificato)
            trovato(QStringLiteral("Codice cliente %1 privo di identificativi fiscali").arg(tra(pagatore)), true);

        const QString abi = campo(s, "CODICEBANCAABI").trimmed(), cab = campo(s, "CODICESPORTELLOCAB").trimmed();
        if (abi.isEmpty())
            trovato(QStringLiteral("Codice ABI mancante"), true);
        else if (abi.size() == 4)
            trovato(QStringLiteral("Codice ABI %1 incompleto").arg(tra(abi)), false);
        else if (abi.size() != 5)
            trovato(QStringLiteral("Codice ABI %1 errato").arg(tra(abi)), true);
        if (cab.isEmpty())
            trovato(QStringLiteral("Codice CAB mancante"), true);
        else if (cab.size() != 5)
            trovato(QStringLiteral("Codice CAB %1 errato").arg(tra(cab)), true);
        s.close();
    }
}

} // namespace warf
