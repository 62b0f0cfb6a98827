// The header pages' one UPDATE on a temporary archive: what a failed
// statement or a header deleted by another user leaves of a new document
// and of an edited one, and the engine's text in the message.
#include <gtest/gtest.h>

#include <QFile>
#include <iterator>
#include <memory>
#include <vector>

#include "documents/core/editor/FrameTestataDocumento.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;
using plat::ScriptedMessages;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A header page with no fields of its own: the store tail alone.
class PaginaTestata : public TFrameTestataDocumento {
public:
    using TFrameTestataDocumento::memorizzaTestata;

protected:
    plat::Query* ListaDocumenti() const override { return nullptr; }
};

const QString kNonMemorizzato = QStringLiteral("Errore interno: impossibile memorizzare le modifiche");
const QString kCancellato = QStringLiteral("Il record selezionato è già stato cancellato da un altro utente");

class MemorizzaTestata : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        pagina = std::make_unique<PaginaTestata>();
        pagina->SlotContesto = contesto(utente);
    }
    void TearDown() override
    {
        pagina.reset();
        ArchivioNote::TearDown();
    }
    // The order's customer and notes as the archive holds them (committed),
    // "-" when the order is gone.
    QString ordineSalvato(qint64 id)
    {
        if (val(QStringLiteral("SELECT COUNT(*) FROM ORDC WHERE ID = %1").arg(id)) == QLatin1String("0"))
            return QStringLiteral("-");
        return val(QStringLiteral("SELECT COALESCE(CODICECLIENTE, '<NULL>') || '|' || COALESCE(NOTE, '<NULL>') "
                                  "FROM ORDC WHERE ID = %1")
                       .arg(id));
    }
    static TColonneTestata colonne(const QString& cliente, const QString& note)
    {
        TColonneTestata c;
        c.Metti("NOTE", note);
        c.Metti("CODICECLIENTE", cliente);
        return c;
    }

    std::unique_ptr<PaginaTestata> pagina;
};

TEST_F(MemorizzaTestata, AFailedUpdateRemovesOnlyANewDocument)
{
    const QString troppoLungo(40, QLatin1Char('9'));   // longer than the customer column
    struct Caso {
        TModoTestata modo;
        QString cliente;
        bool memorizzato;
        QString atteso;   // the order afterwards
    };
    const Caso casi[] = {
        {TModoTestata::Nuovo, QStringLiteral("1500"), true, QStringLiteral("1500|scritte")},
        {TModoTestata::Modifica, QStringLiteral("1500"), true, QStringLiteral("1500|scritte")},
        {TModoTestata::Nuovo, troppoLungo, false, QStringLiteral("-")},
        {TModoTestata::Modifica, troppoLungo, false, QStringLiteral("1000|<NULL>")},
    };
    // The page's transaction keeps its snapshot across its stores: every
    // order is there before the first one.
    std::vector<qint64> ordini;
    for (size_t i = 0; i <= std::size(casi); ++i) ordini.push_back(ordine());
    for (size_t i = 0; i < std::size(casi); ++i) {
        const Caso& c = casi[i];
        SCOPED_TRACE(static_cast<int>(c.modo));
        SCOPED_TRACE(c.cliente.toStdString());
        const qint64 id = ordini[i];
        QFile::remove(fileErrore());
        ScriptedMessages m;
        EXPECT_EQ(pagina->memorizzaTestata(colonne(c.cliente, QStringLiteral("scritte")), QStringLiteral("ORDC"),
                                          QString::number(id), c.modo),
                  c.memorizzato);
        EXPECT_EQ(ordineSalvato(id), c.atteso);
        if (c.memorizzato) {
            EXPECT_TRUE(m.shown().empty()) << m.texts().join(QLatin1Char('|')).toStdString();
            continue;
        }
        ASSERT_EQ(m.shown().size(), 1u) << m.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m.shown().front().text, kNonMemorizzato);
        EXPECT_EQ(m.shown().front().type, plat::MsgType::Error);
        EXPECT_TRUE(QFile::exists(fileErrore()));
    }

    // The failures left the page's transaction usable: the next store goes.
    const qint64 id = ordini.back();
    EXPECT_TRUE(pagina->memorizzaTestata(colonne(QStringLiteral("1600"), QStringLiteral("poi")), QStringLiteral("ORDC"),
                                        QString::number(id), TModoTestata::Modifica));
    EXPECT_EQ(ordineSalvato(id), QStringLiteral("1600|poi"));
}

TEST_F(MemorizzaTestata, ANewDocumentThatCannotBeRemovedIsNamedForTheUser)
{
    sql(QStringLiteral("CREATE EXCEPTION ORDC_BLOCCATO 'bloccato'"));
    sql(QStringLiteral("CREATE TRIGGER ORDC_NO FOR ORDC BEFORE DELETE AS BEGIN EXCEPTION ORDC_BLOCCATO; END"));
    const qint64 id = ordine();
    ScriptedMessages m;
    EXPECT_FALSE(pagina->memorizzaTestata(colonne(QString(40, QLatin1Char('9')), QStringLiteral("scritte")),
                                         QStringLiteral("ORDC"), QString::number(id), TModoTestata::Nuovo));
    EXPECT_EQ(m.texts(), (QStringList{kNonMemorizzato,
                                      QStringLiteral("Errore interno: cancellare manualmente il record con ID ") +
                                          QString::number(id)}));
    EXPECT_EQ(ordineSalvato(id), QStringLiteral("1000|<NULL>"));
}

TEST_F(MemorizzaTestata, AHeaderDeletedByAnotherUserIsWarnedAboutAndNotStored)
{
    // Another user deletes the orders before this page's transaction
    // starts: its UPDATE finds no row.
    const qint64 nuovo = ordine(), modificato = ordine(), dopo = ordine();
    sql(QStringLiteral("DELETE FROM ORDC WHERE ID IN (%1, %2)").arg(nuovo).arg(modificato));
    const struct {
        TModoTestata modo;
        qint64 id;
        bool conTestoMotore;
    } casi[] = {{TModoTestata::Nuovo, nuovo, false}, {TModoTestata::Modifica, modificato, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(static_cast<int>(c.modo));
        QFile::remove(fileErrore());
        ScriptedMessages m;
        EXPECT_FALSE(pagina->memorizzaTestata(colonne(QStringLiteral("1500"), QStringLiteral("scritte")),
                                              QStringLiteral("ORDC"), QString::number(c.id), c.modo, c.conTestoMotore));
        ASSERT_EQ(m.shown().size(), 1u) << m.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m.shown().front().text, kCancellato);
        EXPECT_EQ(m.shown().front().type, plat::MsgType::Warning);
        EXPECT_EQ(ordineSalvato(c.id), QStringLiteral("-"));
        EXPECT_FALSE(QFile::exists(fileErrore()));
    }
    // Nothing was left pending on the page's transaction: the next store goes.
    EXPECT_TRUE(pagina->memorizzaTestata(colonne(QStringLiteral("1600"), QStringLiteral("poi")), QStringLiteral("ORDC"),
                                         QString::number(dopo), TModoTestata::Modifica));
    EXPECT_EQ(ordineSalvato(dopo), QStringLiteral("1600|poi"));
}

TEST_F(MemorizzaTestata, TheEngineTextFollowsTheMessageOnRequest)
{
    const qint64 id = ordine();
    const struct {
        const char* tabella;
        QString cliente;
        const char* testoMotore;   // a part of what the engine (or the statement's builder) said
    } casi[] = {
        {"ORDC", QString(40, QLatin1Char('9')), "truncation"},   // a failed statement
        {"ORDC X", QStringLiteral("1500"), "Nome non valido: ORDC X"},   // refused before it ran
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tabella);
        ScriptedMessages m;
        EXPECT_FALSE(pagina->memorizzaTestata(colonne(c.cliente, QStringLiteral("scritte")),
                                              QString::fromLatin1(c.tabella), QString::number(id),
                                              TModoTestata::Modifica, true));
        ASSERT_EQ(m.shown().size(), 1u) << m.texts().join(QLatin1Char('|')).toStdString();
        const QString testo = m.shown().front().text;
        EXPECT_TRUE(testo.startsWith(kNonMemorizzato + QStringLiteral("\n\n"))) << testo.toStdString();
        EXPECT_TRUE(testo.mid(kNonMemorizzato.size() + 2).contains(QString::fromLatin1(c.testoMotore)))
            << testo.toStdString();
        EXPECT_EQ(m.shown().front().type, plat::MsgType::Error);
        EXPECT_EQ(ordineSalvato(id), QStringLiteral("1000|<NULL>"));
    }
}

} // namespace
