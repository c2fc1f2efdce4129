#include "tessaro/scene/model_file.h"

#include <cerrno>

#include "platform/files/paths.h"

namespace tessaro {
namespace {

ModelProblem ProblemOfErrno(int error)
{
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return ModelProblem::NotFound;
        case EFBIG:
            return ModelProblem::TooLarge;
        case ENOMEM:
            return ModelProblem::NoMemory;
        default:
            return ModelProblem::NotReadable;
    }
}

}  // namespace

ModelProblem ReadModelHead(const std::string& path, size_t n, std::string& head)
{
    if (plat::ReadFileHead(path, head, n)) return ModelProblem::None;
    return ProblemOfErrno(errno);
}

ModelProblem ReadModelBytes(const std::string& path, std::string& bytes)
{
    if (plat::ReadWholeFile(path, bytes, kMaxModelFileBytes)) return ModelProblem::None;
    return ProblemOfErrno(errno);
}

const char* ModelProblemText(ModelProblem problem)
{
    switch (problem) {
        case ModelProblem::None:
            return "";
        case ModelProblem::NotFound:
            return "fichier introuvable";
        case ModelProblem::NotReadable:
            return "fichier illisible";
        case ModelProblem::TooLarge:
            return "fichier trop volumineux (plus de 768 Mo) : ce n'est pas un modèle";
        case ModelProblem::NotAModel:
            return "ce n'est pas un modèle";
        case ModelProblem::NoMemory:
            return "mémoire insuffisante pour ce modèle";
    }
    return "";
}

}  // namespace tessaro
